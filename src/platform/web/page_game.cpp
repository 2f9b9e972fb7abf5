#include "engine/metronome.hpp"
#include "engine/pixels.hpp"
#include "game/app.hpp"
#include "platform/web/frame.hpp"
#include "platform/web/keys.hpp"
#include "platform/web/page_ports.hpp"

#include <emscripten/bind.h>

namespace vandrel {

namespace {

using emscripten::val;
using Kind = InputEvent::Kind;

// What the preloader waits for. Everything else is fetched later.
constexpr std::string_view first_clips[]{"Preloader", "FrontEnd"};

Settings settings_of(const val& page) {
    return {.device = {page["touch"].as<bool>() ? Device::Kind::touch : Device::Kind::web, page["width"].as<int>(),
                       page["height"].as<int>()},
            .seed = page["seed"].as<std::uint32_t>(),
            .server = page["server"].as<std::string>(),
            .always_tls = page["secure"].as<bool>(),
            .update_page = page["updatePage"].as<std::string>(),
            .supporters_page = page["supportersPage"].as<std::string>(),
            .web_site = page["server"].as<std::string>()};
}

// The page cannot read a C++ exception, so its words are thrown again as one of the page's own.
[[noreturn]] void throw_to_page(const std::exception& error) {
    val::global("Error").new_(std::string(error.what())).throw_();
    std::abort();
}

// The game as the page's scripts see it. Places are in the canvas's pixels.
class PageGame {
public:
    PageGame(std::string clips, const val& page)
        : library_(std::move(clips)), ports_(page), game_(make_game(library_, ports_.ports(), settings_of(page))) {}

    val first_pictures() const {
        val addresses = val::array();
        for (const std::string_view clip : first_clips)
            for (const std::string_view image : library_.images_of(clip))
                addresses.call<void>("push", picture_address(image));
        return addresses;
    }

    void resize(int width, int height) {
        game_->resize(width, height);
        to_pixels_ = letterbox(game_->stage.view, width, height);
    }

    // Runs the ticks that are due, and tells whether there were any.
    bool advance(double seconds) try {
        const Metronome::Time now{seconds};
        // Ticks fall between the screen's refreshes: on one, jitter would make them come early and late by turns.
        if (!metronome_) metronome_.emplace(now - std::chrono::milliseconds(4));
        const int ticks = metronome_->due(now);
        for (int tick = 0; tick < ticks; ++tick) game_->tick();
        return ticks > 0;
    } catch (const std::exception& error) {
        throw_to_page(error);
    }

    // The numbers are good until the next call.
    val frame() {
        frame_.pack(game_->draw(), game_->stage.view, to_pixels_);
        val packed = val::object();
        packed.set("words", frame_.words);
        packed.set("numbers", emscripten::typed_memory_view(frame_.numbers.size(), frame_.numbers.data()));
        return packed;
    }

    void pointer(const std::string& action, int number, double x, double y) {
        const Kind kind = action == "down" ? Kind::pointer_down
                          : action == "up" ? Kind::pointer_up
                                           : Kind::pointer_move;
        game_->input({.kind = kind, .pointer = number, .at = to_stage(x, y)});
    }

    // Tells whether the game knows the key.
    bool key(bool down, const std::string& name, const std::string& place) {
        const Key key = key_of(name, place);
        if (key != Key::none) game_->input({.kind = down ? Kind::key_down : Kind::key_up, .key = key});
        return key != Key::none;
    }

    void text(const std::string& typed) { game_->input({.kind = Kind::text, .text = typed}); }
    void focus_lost() { game_->input({.kind = Kind::focus_lost}); }
    bool editing() const { return game_->stage.input().focus(); }
    bool field_at(double x, double y) const { return game_->stage.input().field_at(to_stage(x, y)); }

    // What a test or the browser's console may look at: the scene's name, and a node of its layout or null.
    std::string scene() const { return std::string(scene_name(game_->scene_id())); }

    val node(const std::string& path) const {
        const Node* node = game_->screen().find(path);
        if (!node || !node->visible) return val::null();
        const Point middle = (to_pixels_ * node->stage_transform()).apply(node->local_bounds().center());
        val found = val::object();
        found.set("x", middle.x);
        found.set("y", middle.y);
        found.set("picture", node->picture());
        found.set("children", node->children().size());
        return found;
    }

private:
    Point to_stage(double x, double y) const { return to_pixels_.inverse().apply(Point{x, y}); }

    Library library_;
    PagePorts ports_;
    std::unique_ptr<Game> game_;
    std::optional<Metronome> metronome_;
    Transform to_pixels_;
    PackedFrame frame_;
};

} // namespace

EMSCRIPTEN_BINDINGS(vandrel) {
    emscripten::class_<PageGame>("PageGame")
        .constructor<std::string, val>()
        .function("firstPictures", &PageGame::first_pictures)
        .function("resize", &PageGame::resize)
        .function("advance", &PageGame::advance)
        .function("frame", &PageGame::frame)
        .function("pointer", &PageGame::pointer)
        .function("key", &PageGame::key)
        .function("text", &PageGame::text)
        .function("focusLost", &PageGame::focus_lost)
        .function("editing", &PageGame::editing)
        .function("fieldAt", &PageGame::field_at)
        .function("scene", &PageGame::scene)
        .function("node", &PageGame::node);
}

} // namespace vandrel
