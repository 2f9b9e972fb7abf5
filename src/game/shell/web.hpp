#pragma once

#include "engine/ports.hpp"
#include "game/shell/settings.hpp"
#include "records/form.hpp"

#include <functional>
#include <map>

namespace vandrel {

// Who waits for a reply. A scene's requests are dropped when it is left; the game's outlive any scene.
enum class Owner { scene, game };

// A reply's variables, or nothing when the request was refused, unreadable or met ten seconds of silence.
using Reply = std::optional<Form>;

// "s" for every server but one on this machine: what follows "http" in its addresses.
std::string sornot_for(const Settings& settings);

// Talks to the game's web server. Each request's handler runs once, at the start of a later tick; nothing is retried.
class Web {
public:
    using ReplyHandler = std::function<void(const Reply&)>;
    using FileHandler = std::function<void(std::optional<std::string> bytes)>;
    using ProgressHandler = std::function<void(std::size_t loaded, std::size_t total)>;
    using MissingHandler = std::function<void()>;

    Web(Http& http, const Settings& settings) : http_(http), settings_(settings) {}

    // Each gives a number, never 0, by which the request can be cancelled. An empty path fails.
    int get(Owner owner, std::string_view path, ReplyHandler handler);
    int post(Owner owner, std::string_view path, const Form& variables, ReplyHandler handler = {});
    // As post, but when the server answers that it has nothing at the path (404), missing runs in place of the handler.
    int post(Owner owner, std::string_view path, const Form& variables, ReplyHandler handler, MissingHandler missing);
    int post_as_author(Owner owner, std::string_view path, const Form& variables, ReplyHandler handler = {});
    int download(Owner owner, std::string_view path, FileHandler handler, ProgressHandler progress = {});
    // The game's own request, sent only once those posted like this before it have ended: none can overtake another.
    void post_in_turn(std::string_view path, Form variables, ReplyHandler handler);

    // Its handler will not run. A request that has ended, or 0, is ignored.
    void cancel(int request);
    bool waiting(int request) const { return pending_.contains(request); }
    // Whether the game still waits for something, such as a save, that closing the window would lose.
    bool busy() const;

    void poll();
    void drop_scene_requests();

private:
    struct Pending {
        Owner owner;
        FileHandler handler;
        ProgressHandler progress;
        MissingHandler missing;
        int silent_ticks = 0;
    };

    struct Turn {
        std::string path;
        Form variables;
        ReplyHandler handler;
    };

    void take_turn();
    int send(std::string_view path, HttpRequest request, Pending pending);
    void finish(int request, std::optional<std::string> body);

    Http& http_;
    const Settings& settings_;
    std::map<int, Pending> pending_;
    std::vector<Turn> turns_;
    int requests_ = 0;
};

} // namespace vandrel
