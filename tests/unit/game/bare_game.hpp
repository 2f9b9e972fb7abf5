#pragma once

#include "engine/library.hpp"
#include "game/shell/game.hpp"
#include "play/stand_ins.hpp"

#include <gtest/gtest.h>

namespace vandrel {

struct Offline : Http {
    void send(const HttpRequest&) override {}
    void cancel(int) override {}
    std::vector<HttpEvent> poll() override { return {}; }
};

// Storage whose key ring can be taken away.
struct TestStorage : play::MemoryStorage {
    std::optional<std::string> read_secret(std::string_view name) override {
        return has_key_ring ? MemoryStorage::read_secret(name) : std::nullopt;
    }
    bool write_secret(std::string_view name, std::string_view text) override {
        return has_key_ring && MemoryStorage::write_secret(name, text);
    }

    bool has_key_ring = true;
};

// A game with no art, no scene and no server, for the rules that need none.
class BareGame : public testing::Test {
protected:
    BareGame() {
        game.on_sound = [this](Sound sound) { heard.emplace_back(sound_name(sound)); };
    }

    Library library{"clip Layer\n"};
    play::SilentAudio audio;
    Offline http;
    TestStorage storage;
    play::FixedClock clock;
    play::NotingBrowser browser;
    play::MeasuredContent content;
    Game game{library, {audio, http, storage, clock, browser, content}, {}};
    GameState& state = game.state;
    std::vector<std::string> heard;
};

} // namespace vandrel
