#include "server/http_server.hpp"
#include "server/service.hpp"
#include "server/world/check.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <csignal>
#include <fmt/chrono.h>
#include <sys/resource.h>

namespace {

using namespace vandrel::server;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::chrono::sys_seconds read_time(const std::string& text) {
    std::tm fields{};
    const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &fields);
    const int day = fields.tm_mday;
    const std::chrono::seconds time{timegm(&fields)}; // moves a day that its month lacks
    if (!end || *end || day != fields.tm_mday)
        throw std::runtime_error("--now takes a time such as 2026-06-01T12:00:00Z");
    return std::chrono::sys_seconds(time);
}

void log_line(std::string_view line) {
    const auto text = fmt::format("{:%FT%TZ} {}\n", fmt::gmtime(std::time(nullptr)), line);
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

int check(const std::string& world) {
    const Problems problems = check_world(world, beside_program("music"));
    for (const Problem& problem : problems) fmt::print(stderr, "{}\n", problem.line());
    if (problems.empty()) fmt::print("{} is sound\n", world);
    return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

// The connections that the server holds are as many as its files allow, so it takes as many as it may.
void take_files() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

// The signals are blocked before any thread starts, so that only this one hears them.
int serve(const ServiceOptions& options, const HttpOptions& http) {
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGTERM);
    sigaddset(&stop_signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN); // a write over a size limit then fails as on a full disk
    take_files();

    Service service(options);
    const HttpServer server(service, http);
    log_line("listening on " + server.url());
    int signal = 0;
    sigwait(&stop_signals, &signal);
    log_line("stopping");
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) try {
    ServiceOptions options{.data_folder = default_data_folder(), .author_key = environment("VANDREL_AUTHOR_KEY")};
    HttpOptions http{.listen = "127.0.0.1:8080", .log = log_line};
    std::string world = beside_program("world");
    std::string now;
    bool only_check = false;

    CLI::App app("Vandrel's web server. The editors' saves need the key in VANDREL_AUTHOR_KEY.");
    app.failure_message(
        [](auto*, const CLI::Error& error) { return fmt::format("vandrel-server: {}\n", error.what()); });
    app.add_option("--data", options.data_folder, "Where accounts are kept")->type_name("DIR")->capture_default_str();
    app.add_option("--listen", http.listen, "Where to listen")->type_name("HOST:PORT")->capture_default_str();
    app.add_option("--world", world, "The world's folder")->type_name("DIR")->capture_default_str();
    auto* certificate =
        app.add_option("--cert", http.certificate, "Serve HTTPS with this PEM chain")->type_name("FILE");
    app.add_option("--key", http.key, "The certificate's PEM key")->type_name("FILE")->needs(certificate);
    certificate->needs("--key");
    app.add_option("--now", now, "A fixed clock, such as 2026-06-01T12:00:00Z")->type_name("TIME");
    app.add_flag("--check-world", only_check, "Report the world's faults and stop");
    CLI11_PARSE(app, argc, argv);

    if (only_check) return check(world);
    if (options.data_folder.empty()) throw std::runtime_error("--data needs a folder");
    if (!now.empty()) options.clock = [time = read_time(now)] { return time; };
    options.world = load_world(world);
    return serve(options, http);
} catch (const std::exception& error) {
    fmt::print(stderr, "vandrel-server: {}\n", error.what());
    return EXIT_FAILURE;
}
