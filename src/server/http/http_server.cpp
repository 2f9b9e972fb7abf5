#include "server/http_server.hpp"

#include "server/http/listener.hpp"
#include "server/http/relay.hpp"
#include "server/http/watchdog.hpp"
#include "server/service.hpp"

#include <algorithm>
#include <condition_variable>
#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <microhttpd.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace vandrel::server {
namespace {

constexpr unsigned connection_room = 400;         // beyond it, one that waits makes way
constexpr unsigned room_per_address = 100;        // a household or a school shares one
constexpr unsigned connection_limit = 900;        // leaves time for those that were hung up on to go
constexpr std::size_t library_memory = 64 * 1024; // so that no head that the relay lets through is too large for it
constexpr unsigned idle_seconds = 30;
constexpr std::chrono::minutes time_to_reply{3}; // a track over a poor line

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

Request read_head(MHD_Connection* connection, const char* path, const char* method, bool secure) {
    return {.method = method,
            .path = path,
            .cookie = header(connection, MHD_HTTP_HEADER_COOKIE),
            .authorization = header(connection, MHD_HTTP_HEADER_AUTHORIZATION),
            .peer = peer_of(connection),
            .if_none_match = header(connection, MHD_HTTP_HEADER_IF_NONE_MATCH),
            .secure = secure,
            .streams_files = true};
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

// The path comes without its query, and no variable or header is logged, so no secret is.
std::string log_line(const Request& request, const Response& response) {
    std::string line = fmt::format("{} {:.16} {:.200} {}", request.peer, request.method, request.path, response.status);
    if (response.status >= 500) line += ' ' + response.body.substr(0, response.body.find('\n'));
    std::ranges::replace_if(
        line, [](unsigned char c) { return c < ' ' || c > '~'; }, '?');
    return line;
}

// Each connection takes its socket, the two ends of its relay, and at times a file; what is left over is kept for the
// database and the world.
unsigned connections_that_fit() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const rlim_t room = files.rlim_cur > 64 ? (files.rlim_cur - 64) / 4 : 1;
    return static_cast<unsigned>(std::min<rlim_t>(connection_limit, room));
}

std::optional<Tls> tls_of(const HttpOptions& options) {
    if (options.certificate.empty()) return std::nullopt;
    return std::optional<Tls>(std::in_place, read_pem(options.certificate), read_pem(options.key));
}

// The relays that run, each on a thread of its own, and the clients' sockets that they hold.
class Relays {
public:
    std::size_t size() {
        const std::scoped_lock lock(mutex_);
        return clients_.size();
    }

    void start(int client, int library, std::string peer, const RelayOptions& options, std::function<void()> begun) {
        const std::scoped_lock lock(mutex_);
        const auto id = next_id_++;
        clients_.emplace(id, client);
        try {
            std::thread([this, id, client, library, peer = std::move(peer), &options, begun = std::move(begun)] {
                relay(client, library, peer, options, begun);
                const std::scoped_lock lock(mutex_);
                clients_.erase(id);
                if (clients_.empty()) ended_.notify_all();
            }).detach();
        } catch (const std::system_error&) { // no thread is to be had: the client goes, and the library sees its end
            clients_.erase(id);
            close(client);
            close(library);
        }
    }

    // Hangs up on every client and waits until every relay has ended.
    void end_all() {
        std::unique_lock lock(mutex_);
        for (const auto& [id, client] : clients_) shutdown(client, SHUT_RDWR);
        ended_.wait(lock, [&] { return clients_.empty(); });
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    std::map<std::uint64_t, int> clients_;
    std::uint64_t next_id_ = 0;
};

} // namespace

// Each connection has a thread in the library, so that one who waits for the disk or for a hash holds up nobody else,
// and one in its relay, which stands between the client and the library: it speaks TLS, and answers a head that the
// library would refuse with a page of its own.
struct HttpServer::Daemon {
    Service& service;
    HttpOptions options;
    std::optional<Tls> tls = tls_of(options);
    Listener listener = listen_on(options.listen);
    unsigned most_connections = connections_that_fit();
    Watchdog watchdog{connection_room, room_per_address};
    std::unique_ptr<MHD_Daemon, void (*)(MHD_Daemon*)> handle{start(), MHD_stop_daemon};
    RelayOptions relay_options{
        .tls = tls ? &*tls : nullptr,
        .patience = options.patience,
        .largest_body = Request::largest_body,
        .refused = [this](const std::string& peer, const RequestHead& head) { log_refusal(peer, head); }};
    Relays relays;
    std::jthread doorman{[this](std::stop_token stop) { admit(stop); }};

    ~Daemon() {
        doorman.request_stop();
        doorman.join();
        relays.end_all();
        handle.reset();
        close(listener.socket);
    }

    bool secure() const { return tls.has_value(); }

    MHD_Daemon* start() {
        const unsigned flags =
            MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL_INTERNAL_THREAD | MHD_USE_ITC | MHD_USE_NO_LISTEN_SOCKET;
        // clang-format off
        MHD_Daemon* started = MHD_start_daemon(flags, 0, nullptr, nullptr, on_request, this,
            MHD_OPTION_CONNECTION_LIMIT, most_connections,
            MHD_OPTION_CONNECTION_MEMORY_LIMIT, library_memory,
            MHD_OPTION_CONNECTION_TIMEOUT, idle_seconds,
            MHD_OPTION_NOTIFY_CONNECTION, on_connection, this,
            MHD_OPTION_NOTIFY_COMPLETED, on_completed, this,
            MHD_OPTION_URI_LOG_CALLBACK, on_first_line, this,
            MHD_OPTION_END);
        // clang-format on
        if (started) return started;
        close(listener.socket);
        throw std::runtime_error("cannot start the web server");
    }

    // Takes each connection and hands it to a relay, whose other end the library gets.
    void admit(std::stop_token stop) {
        while (!stop.stop_requested()) {
            pollfd waiting{listener.socket, POLLIN, 0};
            if (poll(&waiting, 1, 200) <= 0) continue;
            sockaddr_storage address{};
            socklen_t size = sizeof address;
            const int client =
                accept4(listener.socket, reinterpret_cast<sockaddr*>(&address), &size, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client < 0) {
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) usleep(50'000);
                continue;
            }
            int ends[2];
            if (relays.size() >= most_connections ||
                socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) {
                close(client);
                continue;
            }
            const int on = 1;
            setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            // The connection is watched from here on, even before the library has started on it; the library
            // closes its end even when it cannot take it.
            const std::string peer = address_text(*reinterpret_cast<sockaddr*>(&address));
            watchdog.open(ends[1], peer, options.patience);
            if (MHD_add_connection(handle.get(), ends[1], reinterpret_cast<sockaddr*>(&address), size) != MHD_YES) {
                watchdog.forget(ends[1]);
                close(client);
                close(ends[0]);
                continue;
            }
            // A request on a connection that is kept alive has its whole time from its first bytes; the first one
            // has it from the connection's start.
            relays.start(client, ends[0], peer, relay_options, [this, library = ends[1], first = true]() mutable {
                if (std::exchange(first, false)) watchdog.begin(library, Watchdog::Phase::arriving);
                else watchdog.allow(library, Watchdog::Phase::arriving, options.patience);
            });
        }
    }

    void log_refusal(const std::string& peer, const RequestHead& head) {
        if (!options.log) return;
        const std::string path = head.path.substr(0, head.path.find('?')); // the query may hold a secret
        options.log(log_line(
            {.method = head.method.empty() ? "-" : head.method, .path = path.empty() ? "-" : path, .peer = peer},
            {.status = head.status, .body = head.reason}));
    }

    MHD_Result answer(MHD_Connection* connection, const Request& request) {
        watchdog.allow(socket_of(connection), Watchdog::Phase::answering, time_to_reply);
        Response response = service.handle(request);
        if (options.log) options.log(log_line(request, response));
        return send(connection, response);
    }

    // Called for a request's head, for each piece of its body, and at its end.
    static MHD_Result on_request(void* self, MHD_Connection* connection, const char* path, const char* method,
                                 const char*, const char* piece, std::size_t* piece_size, void** state) try {
        auto& daemon = *static_cast<Daemon*>(self);
        if (!*state) {
            *state = new Request(read_head(connection, path, method, daemon.secure()));
            return MHD_YES;
        }
        auto& request = *static_cast<Request*>(*state);
        if (*piece_size == 0) return daemon.answer(connection, request);
        add_to_body(request, {piece, std::exchange(*piece_size, 0)});
        return MHD_YES;
    } catch (const std::exception&) {
        return MHD_NO;
    }

    static void on_completed(void* self, MHD_Connection* connection, void** state, MHD_RequestTerminationCode how) {
        auto& daemon = *static_cast<Daemon*>(self);
        delete static_cast<Request*>(std::exchange(*state, nullptr));
        if (how == MHD_REQUEST_TERMINATED_COMPLETED_OK)
            daemon.watchdog.allow(socket_of(connection), Watchdog::Phase::waiting, daemon.options.patience);
    }

    // The relay hands on a request once its head has come, which is the first that the library sees of it; the rest
    // must follow within the time that the connection had.
    static void* on_first_line(void* self, const char*, MHD_Connection* connection) {
        static_cast<Daemon*>(self)->watchdog.begin(socket_of(connection), Watchdog::Phase::arriving);
        return nullptr;
    }

    static void on_connection(void* self, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode event) {
        if (event == MHD_CONNECTION_NOTIFY_CLOSED) static_cast<Daemon*>(self)->watchdog.forget(socket_of(connection));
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

} // namespace vandrel::server
