/*
 * Starts the desktop game: options and environment go into the settings, a server starts inside
 * the process if none was named, and play runs until the window closes. The server is built on a
 * second thread while main reads the clips and opens the window. The two meet at starting.get(),
 * after which the server's port completes the settings that the game is made from.
 */
#include "game/app.hpp"
#include "platform/desktop/desktop_ports.hpp"
#include "platform/desktop/heap.hpp"
#include "platform/desktop/pacer.hpp"
#include "platform/desktop/paths.hpp"
#include "platform/desktop/window.hpp"
#include "server/http_server.hpp"
#include "server/service.hpp"

#include <CLI/CLI.hpp>
#include <csignal>
#include <fmt/format.h>
#include <future>
#include <random>
#include <regex>

namespace {

using namespace vandrel;
namespace fs = std::filesystem;

// How long a closed window waits for a save that is still on its way.
constexpr int farewell_ticks = 4 * ticks_per_second;

std::string environment(const char* name) {
    // getenv gives null for an unset variable, and a std::string cannot be built from null, so
    // unset and empty both come back as empty text.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A CLI11 check returns its complaint, and empty text accepts the value. The whole address must
// match: "localhost:8080" and "[::1]:80" pass, but "::1" fails, as an IPv6 address needs its
// brackets.
std::string check_address(const std::string& address) {
    const std::regex host_and_port(R"(([\w.-]+|\[[\da-fA-F:.]+\])(:\d{1,5})?)");
    return std::regex_match(address, host_and_port) ? "" : "it takes HOST or HOST:PORT, not " + address;
}

// A server for this player alone. Only this process knows its author's key.
struct BuiltInServer {
    // The order of these two matters: http is built with a reference to service, so service has to
    // be made first and destroyed last.
    server::Service service;
    server::HttpServer http{service};

    BuiltInServer(const fs::path& data, const std::string& author_key)
        : service({.data_folder = data, .author_key = author_key}) {}
};

void play(Game& game, Window& window) {
    Pacer pacer;
    Heap heap;
    DrawList frame;
    while (!window.closed()) {
        // Ticks and pictures are counted apart: if wait() returns 3, the game ticks three times
        // and is drawn once; if it returns 0, it is only drawn.
        const int ticks = pacer.wait();
        for (InputEvent& event : window.poll()) game.input(std::move(event));
        game.resize(window.width(), window.height());
        for (int tick = 0; tick < ticks; ++tick) game.tick();
        game.draw(frame);
        window.show(frame);
        heap.after_frame(window);
    }

    window.hide();
    game.stop_all_sounds();
    // The game no longer ticks here, so its web is polled directly. The loop ends at once when
    // nothing is on its way, and it counts waits, whatever number of ticks each of them returns.
    for (int tick = 0; tick < farewell_ticks && game.web.busy(); ++tick) {
        pacer.wait();
        game.web.poll();
    }
}

} // namespace

int main(int argc, char** argv) try {
    Heap::keep_large_pictures_apart();
    Settings settings{.seed = std::random_device{}(),
                      .server = "",
                      .author_key = environment("VANDREL_AUTHOR_KEY"),
                      .update_page = environment("VANDREL_UPDATE_PAGE"),
                      .supporters_page = environment("VANDREL_SUPPORTERS_PAGE"),
                      .web_site = environment("VANDREL_WEB_SITE")};
    Window::Options window_options{.art_folder = program_folder() / "art"};
    fs::path data = server::default_data_folder();
    std::string device = "desktop";

    CLI::App app("Vandrel, an action role-playing game.");
    app.footer("VANDREL_AUTHOR_KEY lets the editor save to another server. VANDREL_UPDATE_PAGE and\n"
               "VANDREL_SUPPORTERS_PAGE are the addresses behind those buttons, and VANDREL_WEB_SITE is the one\n"
               "that the Landmaster names.");
    app.failure_message([](auto*, const CLI::Error& error) { return fmt::format("vandrel: {}\n", error.what()); });
    app.add_option("--server", settings.server, "Play on this server instead of the built-in one")
        ->type_name("HOST[:PORT]")
        ->check(check_address);
    app.add_option("--data", data, "Where your records are kept")->type_name("DIR")->capture_default_str();
    // As no third word gets past this check, the code below can take whatever is not "touch" for
    // "desktop".
    app.add_option("--device", device, "Keys, or on-screen controls")->check(CLI::IsMember({"desktop", "touch"}));
    app.add_flag("--fullscreen", window_options.fullscreen, "Fill the screen");
    app.add_flag("--editor", settings.editor, "Open the level and area editors");
    CLI11_PARSE(app, argc, argv);
    if (data.empty()) throw std::runtime_error("--data needs a folder");

    // By default, writing to a connection that the other end has closed would kill the process;
    // with the signal ignored, the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    // The server reads its world while the window opens.
    const bool built_in = settings.server.empty();
    // The key must be in place before the thread starts, as the thread reads settings by
    // reference. For the same reason nothing else may change settings until starting.get() has
    // returned.
    if (built_in) settings.author_key = server::random_key();
    auto starting = std::async(std::launch::async, [&] {
        return built_in ? std::make_unique<BuiltInServer>(data, settings.author_key) : nullptr;
    });
    const Library library(read_baked_clips(window_options.art_folder));
    window_options.icon = library.images_of("WaitingShield").at(0);
    Window window(window_options);
    // This waits for the server and rethrows here whatever its constructor threw. If main throws
    // earlier, the future's destructor still waits for the thread, so the variables that the
    // thread borrows outlive it. As a local of main, the server also outlasts play and its last
    // saves.
    const auto own_server = starting.get();
    if (own_server) settings.server = fmt::format("127.0.0.1:{}", own_server->http.port());

    settings.device = {device == "touch" ? Device::Kind::touch : Device::Kind::desktop, window.width(),
                       window.height()};
    DesktopPorts ports(program_folder(), data);
    play(*make_game(library, ports.ports(), settings), window);
} catch (const std::exception& error) {
    fmt::print(stderr, "vandrel: {}\n", error.what());
    return EXIT_FAILURE;
}
