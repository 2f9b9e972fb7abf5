/*
 * Turns a request into a response without touching the network. answer looks for a script's route
 * first and tries the music and web folders only when none matches. Scripts and helpers report
 * trouble by throwing, and Service::handle alone turns that into a status and a line of text. The
 * scripts share one Backend, which the service owns.
 */
#include "server/service.hpp"

#include "records/scripts.hpp"
#include "server/files.hpp"
#include "server/scripts/scripts.hpp"

#include <algorithm>

namespace vandrel::server {
namespace {

// A path that ends in a slash stands for a folder of scripts; any other must match exactly.
struct Route {
    std::string_view path; // of one script, or of a folder of them
    Form (*run)(Call&);
    bool answers_get = false;
};

constexpr Route routes[]{
    {scripts::version, version, true},     {scripts::login, log_in},
    {scripts::create_user, create_user},   {scripts::save_progress, save_progress},
    {scripts::top_scores, top_scores},     {scripts::daily_data, daily_data},
    {scripts::load_level, load_level},     {scripts::save_level, save_level},
    {scripts::load_area, load_area},       {scripts::save_area, save_area},
    {scripts::create_area, create_area},   {scripts::load_yard, load_yard},
    {scripts::save_yard, save_yard},       {scripts::buy_house, buy_house},
    {scripts::reset_houses, reset_houses}, {scripts::loot, loot},
    {scripts::towns_folder, town},         {scripts::stores_folder, store},
};

// If the route takes the path: the script's name within its folder, which is empty for a route of one script.
std::optional<std::string_view> match(const Route& route, std::string_view path) {
    constexpr std::string_view extension = ".php";
    if (!route.path.ends_with('/')) return path == route.path ? std::optional<std::string_view>("") : std::nullopt;
    if (!path.starts_with(route.path) || !path.ends_with(extension)) return std::nullopt;
    // For a folder "/x/", "/x/abc.php" gives "abc": 10 characters less 3 and 4. The length cannot
    // go below zero, because the folder ends in a slash and the extension has none, so the two
    // cannot overlap.
    return path.substr(route.path.size(), path.size() - route.path.size() - extension.size());
}

bool is_get(const Request& request) {
    return request.method == "GET" || request.method == "HEAD";
}

Response run_script(Backend& backend, const Route& route, std::string_view script, const Request& request) {
    // GET and HEAD pass only for a route marked for them, which is the version check.
    if (request.method != "POST" && !(route.answers_get && is_get(request)))
        throw Refusal{405, "this script takes a POST"};
    auto variables = Form::decode(request.body);
    if (!variables) throw Refusal{400, "the body is not a list of form variables"};

    // The clock is read once, so everything in a call sees the same time. The script's name is a
    // view into the request's path, which outlives the call.
    Call call{backend, request, script, std::move(*variables), backend.options.clock()};
    const Form reply = route.run(call);
    // The cookie and the note are read after the run, since the script may set them on the call.
    return {.body = reply.encode(), .set_cookie = call.set_cookie, .note = call.note};
}

Response find_file(const ServiceOptions& options, std::string_view path, const Request& request) {
    std::optional<Response> file;
    if (path.starts_with(scripts::music_folder)) {
        // Another kind of file under the music folder ends as a 404; it is not looked for in the
        // web folder.
        if (path.ends_with(".mp3"))
            file = serve_file(options.music_folder, path.substr(scripts::music_folder.size()), request);
    } else if (path.starts_with('/')) {
        file = serve_file(options.web_folder, path == "/" ? "index.html" : path.substr(1), request);
    }
    // Tested before the method, so a POST to a missing file gets 404 and one to an existing file
    // gets 405.
    if (!file) throw Refusal{404, "there is nothing at this address"};
    if (!is_get(request)) throw Refusal{405, "a file takes a GET"};
    return std::move(*file);
}

Response answer(Backend& backend, const Request& request) {
    if (request.body.size() > Request::largest_body) throw Refusal{413, "the body is over 256 KiB"};
    // The query is cut off: "/a?b=1" is matched as "/a". Without a question mark the whole path
    // remains.
    const std::string_view path = std::string_view(request.path).substr(0, request.path.find('?'));
    for (const Route& route : routes) {
        if (const auto script = match(route, path)) return run_script(backend, route, *script, request);
    }
    return find_file(backend.options, path, request);
}

Response failure(int status, std::string reason) {
    // Line breaks and other control characters become spaces, which keeps the reason on one line.
    // The parameter is unsigned because bytes of UTF-8 text above 127 could otherwise be negative
    // and be replaced as well.
    std::ranges::replace_if(
        reason, [](unsigned char c) { return c < ' '; }, ' ');
    return {.status = status, .body = reason + '\n'};
}

} // namespace

std::chrono::sys_seconds system_time() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

Service::Service(ServiceOptions options) {
    // The world must be filled in before the options are moved into the backend.
    if (!options.world) options.world = load_world(beside_program("world"));
    backend_ = std::make_unique<Backend>(std::move(options));
}

// Defined here because the header only declares Backend, and the unique_ptr needs the whole type
// to delete it.
Service::~Service() = default;

bool Service::is_cheap(std::string_view path) {
    // Cuts the query as answer does, so that both judge the same path.
    path = path.substr(0, path.find('?'));
    if (path == scripts::version || path == scripts::top_scores) return true;
    // A path that no route takes is served as a file or refused, without running a script.
    return std::ranges::none_of(routes, [&](const Route& route) { return match(route, path).has_value(); });
}

Response Service::handle(const Request& request) {
    try {
        // Handlers are tried in order, so the general one stays last. It passes on no details,
        // while the two before it include their reason.
        return answer(*backend_, request);
    } catch (const Refusal& refusal) {
        return failure(refusal.status, refusal.reason);
    } catch (const StorageError& error) {
        return failure(503, std::string("the storage failed: ") + error.what());
    } catch (const std::exception&) {
        return failure(500, "the server failed");
    }
}

} // namespace vandrel::server
