/*
 * Sends requests to the server and hands each outcome to the handler that waits for it. Every
 * request passes through send, which numbers it and files it in pending_; poll, called once a
 * tick, matches events to those entries and counts their silence. An entry leaves pending_ before
 * its final handler runs, so that handler may send or cancel freely. Queued posts go out one at a
 * time through take_turn.
 */
#include "game/shell/web.hpp"

#include "engine/draw_list.hpp"
#include "records/text.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr int patience = 10 * ticks_per_second;

bool is_loopback(std::string_view server) {
    const bool bracketed = server.starts_with('[');
    // An IPv6 host keeps its brackets, since its own colons would otherwise be taken for the
    // port's: "[::1]:8080" splits into "[::1]" and ":8080".
    const std::string_view host = server.substr(0, bracketed ? server.find(']') + 1 : server.find(':'));
    const std::string_view port = server.substr(host.size());
    // Anything but digits after the colon means that the text before it need not be the host.
    if (port.find_first_not_of(":0123456789") != port.npos) return false;
    // Four parts of digits are required, so a name that merely begins with "127." does not pass as
    // a local address.
    const bool numeric = host.find_first_not_of("0123456789.") == host.npos && split(host, ".").size() == 4;
    return lower_case(host) == "localhost" || host == "[::1]" || (numeric && host.starts_with("127."));
}

Web::FileHandler reading_variables(Web::ReplyHandler handler) {
    return [handler = std::move(handler)](const std::optional<std::string>& body) {
        // A failed request and a body that cannot be decoded look the same to the handler: both
        // give an empty reply.
        if (handler) handler(body ? Form::decode(*body) : std::nullopt);
    };
}

} // namespace

std::string sornot_for(const Settings& settings) {
    return is_loopback(settings.server) && !settings.always_tls ? "" : "s";
}

int Web::get(Owner owner, std::string_view path, ReplyHandler handler) {
    return send(path, {}, {owner, reading_variables(std::move(handler))});
}

int Web::post(Owner owner, std::string_view path, const Form& variables, ReplyHandler handler) {
    return send(path, {.body = variables.encode()}, {owner, reading_variables(std::move(handler))});
}

int Web::post(Owner owner, std::string_view path, const Form& variables, ReplyHandler handler, MissingHandler missing) {
    return send(path, {.body = variables.encode()},
                {owner, reading_variables(std::move(handler)), {}, std::move(missing)});
}

int Web::post_as_author(Owner owner, std::string_view path, const Form& variables, ReplyHandler handler) {
    return send(path, {.body = variables.encode(), .bearer = settings_.author_key},
                {owner, reading_variables(std::move(handler))});
}

int Web::download(Owner owner, std::string_view path, FileHandler handler, ProgressHandler progress) {
    return send(path, {}, {owner, std::move(handler), std::move(progress)});
}

void Web::post_in_turn(std::string_view path, Form variables, ReplyHandler handler) {
    turns_.push_back({std::string(path), std::move(variables), std::move(handler)});
    // The entry in flight stays at the front until its reply, so a size of 1 means that nothing
    // else was under way.
    if (turns_.size() == 1) take_turn();
}

void Web::take_turn() {
    // Owned by the game, because a request dropped with its scene would never call back, and the
    // queue would stall.
    post(Owner::game, turns_.front().path, turns_.front().variables, [this](const Reply& reply) {
        // Moved out first, since the erase destroys the entry that holds it.
        const ReplyHandler handler = std::move(turns_.front().handler);
        turns_.erase(turns_.begin());
        if (!turns_.empty()) take_turn();
        handler(reply);
    });
}

int Web::send(std::string_view path, HttpRequest request, Pending pending) {
    request.id = ++requests_;
    request.url = "http" + sornot_for(settings_) + "://" + settings_.server + std::string(path);
    // Nothing is sent for an empty path. Its silence starts at the limit, so the next poll fails
    // it like any overdue request, and the handler never runs inside the caller's own call.
    if (path.empty()) pending.silent_ticks = patience;
    else http_.send(request);
    pending_.emplace(request.id, std::move(pending));
    return request.id;
}

void Web::cancel(int request) {
    if (pending_.erase(request) > 0) http_.cancel(request);
}

bool Web::busy() const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [](const auto& entry) { return entry.second.owner == Owner::game; });
}

void Web::finish(int request, std::optional<std::string> body) {
    // A request already ended or cancelled extracts nothing, and no handler runs a second time.
    if (auto pending = pending_.extract(request)) pending.mapped().handler(std::move(body));
}

void Web::poll() {
    std::vector<int> overdue;
    for (auto& [request, pending] : pending_) {
        // Counted before the events are read; progress arriving in this same poll resets the count
        // and takes the request off the list again.
        if (++pending.silent_ticks > patience) overdue.push_back(request);
    }
    for (HttpEvent& event : http_.poll()) {
        const auto pending = pending_.find(event.id);
        // The request was cancelled before its event came through.
        if (pending == pending_.end()) continue;
        if (event.kind == HttpEvent::Kind::progress) {
            pending->second.silent_ticks = 0;
            std::erase(overdue, event.id);
            // A copy is called, because the handler may cancel this request and so destroy the
            // stored one.
            if (const ProgressHandler progress = pending->second.progress) progress(event.loaded, event.total);
        } else if (event.kind == HttpEvent::Kind::done && event.status == 404 && pending->second.missing) {
            const MissingHandler missing = std::move(pending_.extract(pending).mapped().missing);
            missing();
        } else {
            // Any 2xx status passes, as 204 / 100 is 2; a 302 or a 500 gives the handler nothing.
            const bool granted = event.kind == HttpEvent::Kind::done && event.status / 100 == 2;
            finish(event.id, granted ? std::optional(std::move(event.body)) : std::nullopt);
        }
    }
    for (const int request : overdue) {
        // A reply or another handler may have ended the request earlier in this poll.
        if (waiting(request)) http_.cancel(request);
        finish(request, std::nullopt);
    }
}

void Web::drop_scene_requests() {
    for (auto next = pending_.begin(); next != pending_.end();) {
        // Steps on before cancel erases the current entry, which would invalidate an iterator
        // still standing on it.
        const auto current = next++;
        if (current->second.owner == Owner::scene) cancel(current->first);
    }
}

} // namespace vandrel
