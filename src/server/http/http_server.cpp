#include "server/http_server.hpp"

#include "server/http/listener.hpp"
#include "server/http/watchdog.hpp"
#include "server/http/workers.hpp"
#include "server/service.hpp"

#include <algorithm>
#include <cstdarg>
#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <microhttpd.h>
#include <mutex>
#include <optional>
#include <sstream>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace vandrel::server {
namespace {

constexpr unsigned room_per_address = 100;        // a household or a school shares one
constexpr std::size_t library_memory = 64 * 1024; // a request's head and what is read of its body; an idle one keeps it
constexpr unsigned idle_seconds = 30;             // the library's own, for a reply that is not read
constexpr std::chrono::minutes time_to_reply{3};  // a track over a poor line
constexpr const char* tls_versions = "NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2";

std::string read_pem(const std::filesystem::path& file) {
    if (file.empty()) return "";
    std::ostringstream text;
    if (!(text << std::ifstream(file).rdbuf())) throw std::runtime_error("cannot read " + file.string());
    return text.str();
}

std::string header(MHD_Connection* connection, const char* name) {
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value ? value : "";
}

int socket_of(MHD_Connection* connection) {
    return MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd;
}

std::string peer_of(MHD_Connection* connection) {
    return address_text(*MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS)->client_addr);
}

// The status of the reply that the library has queued, its own refusal included; 0 when there is none.
unsigned status_of(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_HTTP_STATUS);
    return info ? info->http_status : 0;
}

// Each connection takes its socket, and at times a file that is being sent; what is left over is kept for the
// database and the world.
unsigned connections_that_fit() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    return static_cast<unsigned>(std::clamp<rlim_t>(files.rlim_cur / 2, 96, 500'000) - 32);
}

unsigned library_threads() {
    return std::clamp(std::thread::hardware_concurrency() / 2, 2U, 4U);
}

// Keeps one byte too many of an overlong body, which is enough to have it refused.
void add_to_body(Request& request, std::string_view piece) {
    request.body.append(piece.substr(0, Request::largest_body + 1 - request.body.size()));
}

// A file goes out straight from the disk, so that slow readers of a large one hold no memory.
MHD_Response* body_of(Response& response) {
    if (response.file.empty()) {
        return MHD_create_response_from_buffer(response.body.size(), response.body.data(), MHD_RESPMEM_MUST_COPY);
    }
    const int file = open(response.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return nullptr;
    MHD_Response* body = MHD_create_response_from_fd64(static_cast<std::uint64_t>(lseek(file, 0, SEEK_END)), file);
    if (!body) close(file);
    return body;
}

MHD_Result send(MHD_Connection* connection, Response& response) {
    const std::unique_ptr<MHD_Response, void (*)(MHD_Response*)> reply(body_of(response), MHD_destroy_response);
    if (!reply) return MHD_NO;

    const auto add = [&](const char* name, const std::string& value) {
        if (!value.empty()) MHD_add_response_header(reply.get(), name, value.c_str());
    };
    add(MHD_HTTP_HEADER_CONTENT_TYPE, response.content_type);
    add(MHD_HTTP_HEADER_CACHE_CONTROL, response.cache_control);
    add(MHD_HTTP_HEADER_SET_COOKIE, response.set_cookie);
    add(MHD_HTTP_HEADER_ETAG, response.etag);
    add(MHD_HTTP_HEADER_X_CONTENT_TYPE_OPTIONS, "nosniff");
    return MHD_queue_response(connection, static_cast<unsigned>(response.status), reply.get());
}

// The path comes without its query, and no variable or header is logged, so no secret is. A request that got no
// reply has "-" for its status.
std::string log_line(std::string_view peer, std::string_view method, std::string_view path, std::string_view status,
                     std::string_view reason) {
    std::string line = fmt::format("{} {:.16} {:.200} {}", peer, method.empty() ? "-" : method,
                                   path.empty() ? "-" : path.substr(0, path.find('?')), status);
    if (!reason.empty()) line += fmt::format(" {}", reason.substr(0, reason.find('\n')));
    std::ranges::replace_if(
        line, [](unsigned char c) { return c < ' ' || c > '~'; }, '?');
    return line;
}

// What the library refused on each of its threads, before any request of the connection had begun (a first line that
// is too long, or of another version). It says so while it works on that connection, whose close then follows on the
// same thread; it is logged then. Its lock is taken last.
class Refusals {
public:
    void note(unsigned status) {
        const std::scoped_lock lock(mutex_);
        statuses_[std::this_thread::get_id()] = status;
    }
    // What was noted on this thread, forgotten as it is taken.
    unsigned take() {
        const std::scoped_lock lock(mutex_);
        const auto found = statuses_.find(std::this_thread::get_id());
        if (found == statuses_.end()) return 0;
        const unsigned status = found->second;
        statuses_.erase(found);
        return status;
    }

private:
    std::mutex mutex_;
    std::map<std::thread::id, unsigned> statuses_;
};

void note_refusal(void* refusals, const char* format, va_list arguments) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    constexpr std::string_view marker = "HTTP response code is ";
    const std::string_view message = text;
    if (const auto at = message.find(marker); at != std::string_view::npos) {
        static_cast<Refusals*>(refusals)->note(static_cast<unsigned>(std::atoi(text + at + marker.size())));
    }
}

// One request, from its first line until the library is done with it.
struct Exchange {
    std::string address; // as it came in the first line, for a request that never reaches a script
    bool begun = false;  // its head has come
    bool working = false;
    bool logged = false;
    Request request;
    std::optional<Response> response;
};

// One connection, from its start until it closes.
struct Place {
    std::string peer;
    bool asked = false;      // a first line has come on it
    bool served = false;     // a request has been answered on it
    bool in_request = false; // between a first line and the end of its request
};

} // namespace

// The library's few threads read and write every connection; a request that is whole goes to the workers, so that one
// who waits for the disk or for a hash holds up no other connection, and its connection waits meanwhile.
//
// The locks, in the order that they may be taken: the library's own (around its callbacks), then one of the workers'
// queue, the watchdog's and that of the refusals. None of those three is held while anything else is called, so no
// thread waits on one for long, and none in a circle; a worker resumes its connection with no lock of ours held.
struct HttpServer::Daemon {
    Service& service;
    HttpOptions options;
    std::string certificate = read_pem(options.certificate);
    std::string key = read_pem(options.key);
    Listener listener = listen_on(options.listen);
    unsigned most_connections = connections_that_fit();
    // Beyond it a connection that waits makes way, so that those that were hung up on have time to go.
    Watchdog watchdog{most_connections - most_connections / 8, room_per_address, options.clock};
    Workers workers;
    Refusals refusals;
    std::unique_ptr<MHD_Daemon, void (*)(MHD_Daemon*)> handle{start(), MHD_stop_daemon};

    // A reply that is being made is finished, and then every connection is closed, the listening one with them.
    // Newcomers are not turned away before: the library's own way to stop listening first races with its threads.
    ~Daemon() {
        workers.close();
        handle.reset();
    }

    bool secure() const { return !options.certificate.empty(); }

    MHD_Daemon* start() {
        unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
        if (secure()) flags |= MHD_USE_TLS;
        // clang-format off
        MHD_Daemon* started = MHD_start_daemon(flags, 0, nullptr, nullptr, on_request, this,
            MHD_OPTION_EXTERNAL_LOGGER, note_refusal, &refusals,
            MHD_OPTION_LISTEN_SOCKET, listener.socket,
            MHD_OPTION_THREAD_POOL_SIZE, library_threads(),
            MHD_OPTION_CONNECTION_LIMIT, most_connections,
            MHD_OPTION_PER_IP_CONNECTION_LIMIT, 2 * room_per_address, // more are shed first, as they come
            MHD_OPTION_CONNECTION_MEMORY_LIMIT, library_memory,
            MHD_OPTION_CONNECTION_TIMEOUT, idle_seconds,
            MHD_OPTION_NOTIFY_CONNECTION, on_connection, this,
            MHD_OPTION_NOTIFY_COMPLETED, on_completed, this,
            MHD_OPTION_URI_LOG_CALLBACK, on_first_line, this,
            secure() ? MHD_OPTION_HTTPS_MEM_CERT : MHD_OPTION_END, certificate.c_str(),
            MHD_OPTION_HTTPS_MEM_KEY, key.c_str(),
            MHD_OPTION_HTTPS_PRIORITIES, tls_versions,
            MHD_OPTION_END);
        // clang-format on
        if (started) return started;
        close(listener.socket);
        throw std::runtime_error(secure() ? "the certificate and the key are not a pair of PEM files"
                                          : "cannot start the web server");
    }

    void log(std::string_view line) const {
        if (options.log) options.log(line);
    }

    MHD_Result answer(MHD_Connection* connection, Exchange& exchange) {
        exchange.logged = true;
        const Response& response = *exchange.response;
        log(log_line(exchange.request.peer, exchange.request.method, exchange.request.path,
                     std::to_string(response.status), response.status >= 500 ? response.body : ""));
        return send(connection, *exchange.response);
    }

    // The script runs on a worker while the connection waits; when the server is stopping, nothing new is begun.
    void hand_on(MHD_Connection* connection, Exchange& exchange) {
        exchange.working = true;
        watchdog.allow(socket_of(connection), Watchdog::Phase::answering, time_to_reply);
        MHD_suspend_connection(connection);
        const bool given = workers.give([this, connection, &exchange] {
            exchange.response = service.handle(exchange.request);
            MHD_resume_connection(connection);
        });
        if (!given) {
            exchange.response = Response{.status = 503, .body = "the server is stopping\n"};
            MHD_resume_connection(connection);
        }
    }

    // Called for a request's head, for each piece of its body, and at its end, and once more when its reply is made.
    static MHD_Result on_request(void* self, MHD_Connection* connection, const char* path, const char* method,
                                 const char*, const char* piece, std::size_t* piece_size, void** state) try {
        auto& daemon = *static_cast<Daemon*>(self);
        auto& exchange = *static_cast<Exchange*>(*state);
        if (!exchange.begun) {
            exchange.begun = true;
            exchange.request = {.method = method,
                                .path = path,
                                .cookie = header(connection, MHD_HTTP_HEADER_COOKIE),
                                .authorization = header(connection, MHD_HTTP_HEADER_AUTHORIZATION),
                                .peer = peer_of(connection),
                                .if_none_match = header(connection, MHD_HTTP_HEADER_IF_NONE_MATCH),
                                .secure = daemon.secure(),
                                .streams_files = true};
            const std::string length = header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
            if (length.size() > 9 || (!length.empty() && std::stoul(length) > Request::largest_body)) {
                exchange.response = Response{.status = 413, .body = "the body is over 256 KiB\n"};
                return daemon.answer(connection, exchange);
            }
            return MHD_YES;
        }
        if (*piece_size > 0) {
            if (!exchange.working) add_to_body(exchange.request, {piece, std::exchange(*piece_size, 0)});
            *piece_size = 0;
            return MHD_YES;
        }
        if (exchange.response) return exchange.logged ? MHD_YES : daemon.answer(connection, exchange);
        if (!exchange.working) daemon.hand_on(connection, exchange);
        return MHD_YES;
    } catch (const std::exception&) {
        return MHD_NO;
    }

    // A request has its whole time from its first line; the first one on a connection has it from the connection's
    // start, so that a first line that trickles in is no way to hold a place.
    static void* on_first_line(void* self, const char* address, MHD_Connection* connection) {
        auto& daemon = *static_cast<Daemon*>(self);
        auto* place = static_cast<Place*>(
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT)->socket_context);
        if (place) place->in_request = place->asked = true;
        if (place && place->served) {
            daemon.watchdog.allow(socket_of(connection), Watchdog::Phase::arriving, daemon.options.patience);
        } else {
            daemon.watchdog.begin(socket_of(connection), Watchdog::Phase::arriving);
        }
        return new Exchange{.address = address ? address : ""};
    }

    // What the library refused, or a request that never came whole, is logged here, once.
    static void on_completed(void* self, MHD_Connection* connection, void** state, MHD_RequestTerminationCode how) {
        auto& daemon = *static_cast<Daemon*>(self);
        const std::unique_ptr<Exchange> exchange(static_cast<Exchange*>(std::exchange(*state, nullptr)));
        auto* place = static_cast<Place*>(
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT)->socket_context);
        const int socket = socket_of(connection);
        if (place) place->in_request = false;
        if (exchange && !exchange->logged) {
            const unsigned status = status_of(connection);
            // What the library noted of its own refusal is logged here; a request that ends otherwise leaves what it
            // noted of another connection on this thread to that one's close.
            if (status != 0) daemon.refusals.take();
            const char* reason = how == MHD_REQUEST_TERMINATED_DAEMON_SHUTDOWN ? "the server stopped"
                                 : daemon.watchdog.was_cut(socket)             ? "it did not come whole in its time"
                                 : status != 0                                 ? ""
                                                                               : "the client went before it was whole";
            daemon.log(log_line(place ? place->peer : "-", exchange->begun ? exchange->request.method : "-",
                                exchange->begun ? exchange->request.path : exchange->address,
                                status ? std::to_string(status) : "-", reason));
        }
        if (how == MHD_REQUEST_TERMINATED_COMPLETED_OK) {
            if (place) place->served = true;
            daemon.watchdog.allow(socket, Watchdog::Phase::waiting, daemon.options.patience);
        }
    }

    static void on_connection(void* self, MHD_Connection* connection, void** context,
                              MHD_ConnectionNotificationCode event) {
        auto& daemon = *static_cast<Daemon*>(self);
        if (event == MHD_CONNECTION_NOTIFY_STARTED) {
            auto* place = new Place{.peer = peer_of(connection)};
            *context = place;
            daemon.watchdog.open(socket_of(connection), place->peer, daemon.options.patience);
            return;
        }
        const std::unique_ptr<Place> place(static_cast<Place*>(std::exchange(*context, nullptr)));
        const int socket = socket_of(connection);
        const bool late = daemon.watchdog.was_late(socket);
        daemon.watchdog.forget(socket);
        const unsigned refused = daemon.refusals.take();
        if (!place || place->in_request) return;
        if (refused != 0) {
            daemon.log(log_line(place->peer, "-", "-", std::to_string(refused), ""));
        } else if (late && !place->asked) { // a first line that trickled, or none at all
            daemon.log(log_line(place->peer, "-", "-", "-", "no request came whole in its time"));
        }
    }
};

HttpServer::HttpServer(Service& service, HttpOptions options) : daemon_(new Daemon{service, std::move(options)}) {}

HttpServer::~HttpServer() = default;

int HttpServer::port() const {
    return daemon_->listener.port;
}

std::string HttpServer::url() const {
    return fmt::format("{}://{}:{}", daemon_->secure() ? "https" : "http", daemon_->listener.host, port());
}

void HttpServer::look_at_the_time() {
    daemon_->watchdog.look();
}

} // namespace vandrel::server
