#pragma once

#include "engine/ports.hpp"
#include "records/form.hpp"
#include "records/level_string.hpp"
#include "server/service.hpp"

#include <map>

namespace vandrel::play {

// The real server on an empty database, called without a network, and whatever a scenario lays over its replies.
class ScriptedServer : public Http {
public:
    enum class Mode { normal, fail, hold };

    // How the scripts whose path ends in some text answer.
    struct Rule {
        Mode mode = Mode::normal;
        Form overrides;
    };

    struct Sent {
        std::string path;
        Form variables;
    };

    static constexpr std::string_view author_key = "scenario";

    explicit ScriptedServer(std::shared_ptr<const server::World> world);

    void send(const HttpRequest& request) override;
    void cancel(int id) override;
    std::vector<HttpEvent> poll() override;

    // Asks the server behind the game's back.
    server::Response ask(std::string_view path, const Form& variables, std::string cookie = {});
    std::vector<const Sent*> sent_to(std::string_view script) const;
    // The game has quit: its cookie and its requests are gone.
    void hang_up();

    std::chrono::sys_seconds now;
    std::map<std::string, Rule> rules;
    std::map<std::pair<std::string, int>, LevelString> levels;

private:
    struct Answer {
        std::string path;
        HttpEvent event;
    };

    server::Response respond(const Sent& sent, const HttpRequest& request);
    bool in_mode(std::string_view path, Mode mode) const;

    server::Service service_;
    std::string cookie_;
    std::vector<Sent> sent_;
    std::vector<Answer> answers_;
};

} // namespace vandrel::play
