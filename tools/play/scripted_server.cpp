/*
 * Answers HTTP requests inside the process, from a service built on the given world. send does the
 * work at once and queues the events; poll hands them out, keeping back those under a hold rule.
 * Rules and replacement levels alter a reply after the service has acted, and a cookie links the
 * requests.
 */
#include "play/scripted_server.hpp"

#include "records/scripts.hpp"

#include <algorithm>

namespace vandrel::play {
namespace {

bool is_script(std::string_view path, std::string_view script) {
    return path.ends_with(script) || path.ends_with(std::string(script) + ".php");
}

// The slash is sought after the //, which skips the host: //host/a.php?x=1 gives /a.php. Without
// that slash substr throws.
std::string path_of(const std::string& url) {
    const std::string path = url.substr(url.find('/', url.find("//") + 2));
    return path.substr(0, path.find('?'));
}

} // namespace

// The service reads the time through `this`, so a change to `now` shows at its next reading, and
// the object must stay where it was built.
ScriptedServer::ScriptedServer(std::shared_ptr<const server::World> world)
    : now(std::chrono::sys_days(std::chrono::year(2026) / 6 / 1) + std::chrono::hours(12)),
      service_({.world = std::move(world),
                .author_key = std::string(author_key),
                .clock = [this] { return now; },
                .cheap_hashing = true}) {}

void ScriptedServer::send(const HttpRequest& request) {
    const Sent& sent = sent_.emplace_back(Sent{path_of(request.url), Form::decode(request.body.value_or("")).value()});
    if (in_mode(sent.path, Mode::fail)) return answers_.push_back({sent.path, {.id = request.id}});

    server::Response response = respond(sent, request);
    const std::size_t size = response.body.size();
    answers_.push_back(
        {sent.path, {.id = request.id, .kind = HttpEvent::Kind::progress, .loaded = size / 2, .total = size}});
    answers_.push_back({sent.path, {request.id, HttpEvent::Kind::done, response.status, std::move(response.body)}});
}

server::Response ScriptedServer::respond(const Sent& sent, const HttpRequest& request) {
    server::Response response =
        service_.handle({.method = request.body ? "POST" : "GET",
                         .path = sent.path,
                         .body = request.body.value_or(""),
                         .cookie = cookie_,
                         .authorization = request.bearer.empty() ? "" : "Bearer " + request.bearer,
                         .peer = "127.0.0.1"});
    if (!response.set_cookie.empty()) cookie_ = response.set_cookie.substr(0, response.set_cookie.find(';'));

    // The service has already handled the request, cookie included; only its reply is replaced,
    // and the rules below may still alter that.
    const auto level = levels.find({sent.variables.text("area"), sent.variables.whole("levelcode")});
    if (sent.path == scripts::load_level && level != levels.end()) {
        response = {.body = Form{{"levelstring", write_level(level->second)}}.encode()};
    }
    for (const auto& [script, rule] : rules) {
        if (!is_script(sent.path, script) || rule.overrides.variables().empty()) continue;
        // Overrides are laid over the fields of a reply with status 200; any other reply is
        // dropped and they stand alone.
        Form reply = response.status == 200 ? Form::decode(response.body).value_or(Form()) : Form();
        for (const auto& [name, value] : rule.overrides.variables()) reply.set(name, value);
        response = {.body = reply.encode()};
    }
    return response;
}

// Removes progress and final event alike; what the service did during send stays done.
void ScriptedServer::cancel(int id) {
    std::erase_if(answers_, [id](const Answer& answer) { return answer.event.id == id; });
}

// A held reply gets halfway, once, and then waits.
std::vector<HttpEvent> ScriptedServer::poll() {
    std::vector<HttpEvent> events;
    // The queue is emptied first, so that held answers can rejoin it in order during the loop. The
    // mode is looked up at each poll, so a lifted hold frees the reply at the next one.
    for (Answer& answer : std::exchange(answers_, {})) {
        const bool held = answer.event.kind != HttpEvent::Kind::progress && in_mode(answer.path, Mode::hold);
        if (held) answers_.push_back(std::move(answer));
        else events.push_back(std::move(answer.event));
    }
    return events;
}

// Goes straight to the service, past the rules, the levels, sent_ and cookie_.
server::Response ScriptedServer::ask(std::string_view path, const Form& variables, std::string cookie) {
    return service_.handle(
        {.path = std::string(path), .body = variables.encode(), .cookie = std::move(cookie), .peer = "127.0.0.1"});
}

std::vector<const ScriptedServer::Sent*> ScriptedServer::sent_to(std::string_view script) const {
    std::vector<const Sent*> found;
    for (const Sent& sent : sent_) {
        if (is_script(sent.path, script)) found.push_back(&sent);
    }
    return found;
}

// The record in sent_ and the service's own state are kept.
void ScriptedServer::hang_up() {
    cookie_.clear();
    answers_.clear();
}

bool ScriptedServer::in_mode(std::string_view path, Mode mode) const {
    return std::any_of(rules.begin(), rules.end(),
                       [&](const auto& rule) { return rule.second.mode == mode && is_script(path, rule.first); });
}

} // namespace vandrel::play
