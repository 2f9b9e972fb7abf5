#pragma once

#include "game/shell/game.hpp"
#include "platform/desktop/screenshot.hpp"
#include "play/scripted_server.hpp"
#include "play/stand_ins.hpp"

#include <filesystem>

namespace vandrel::play {

// What every scenario shares.
struct Shared {
    // Loads the baked art and the world from beside the program.
    Shared();

    std::filesystem::path art_folder;
    Library library;
    std::shared_ptr<const server::World> world;
    // Called after every tick, to show the run.
    std::function<void(Game&)> watcher;
};

// The table at which one scenario is played: a game, its server and its ports.
class Table {
public:
    explicit Table(const Shared& shared);

    // The game starts when it is first needed, so that the settings can be changed until then.
    Game& game();
    bool started() const { return game_ != nullptr; }
    // Closes the game. The server and the device's storage stay.
    void quit();

    void tick(int count = 1);
    // Ticks until the test holds, and throws when it does not in time.
    void wait(std::string_view what, const std::function<bool()>& done, int ticks = 900);

    // A node by its path; the first name may also be a clip's, as `Enemy1` or `Enemy1@2` for the second of them.
    Node* find(std::string_view path);
    Node& node(std::string_view path);
    // Every node that shows a clip, in the order of painting.
    std::vector<Node*> nodes_of(std::string_view clip);
    // The middle of a node, or a point written as X,Y.
    Point target(std::string_view word);

    // Each is followed by a tick.
    void point(InputEvent::Kind kind, int pointer, Point at);
    void click(std::string_view target);
    void type(std::string text);

    const Shared& shared;
    Settings settings;
    ScriptedServer server;
    SilentAudio audio;
    MemoryStorage storage;
    FixedClock clock;
    NotingBrowser browser;
    MeasuredContent content;
    std::map<Sound, int> played;
    // The level that `tile` paints.
    LevelString* level = nullptr;
    // What paints the screen for the checks that look at it, keeping its pictures between them.
    Screenshots painter{shared.art_folder};

private:
    std::unique_ptr<Game> game_;
};

} // namespace vandrel::play
