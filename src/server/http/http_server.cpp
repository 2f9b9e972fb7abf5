#include "server/http_server.hpp"

#include "server/http/listener.hpp"
#include "server/http/watchdog.hpp"
#include "server/http/workers.hpp"
#include "server/service.hpp"

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/resource.h>
#include <thread>
#include <utility>

namespace vandrel::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;
using std::chrono::milliseconds;

constexpr unsigned room_per_address = 100;           // a household or a school shares one
constexpr std::size_t largest_head = 64 * 1024;      // a request's first line and header lines
constexpr std::size_t piece = 16 * 1024;             // read at a time
constexpr std::size_t most_drained = 1 << 20;        // of what follows a refusal, read so that the refusal is not lost
constexpr std::chrono::seconds time_to_progress{30}; // for a reply that is not read
constexpr std::chrono::minutes time_to_reply{3};     // a track over a poor line

std::string read_pem(const std::filesystem::path& file) {
    std::ostringstream text;
    if (!(text << std::ifstream(file).rdbuf())) throw std::runtime_error("cannot read " + file.string());
    return text.str();
}

// TLS 1.2 and 1.3 only, with OpenSSL's default ciphers. An idle connection gives its buffers back.
std::optional<asio::ssl::context> tls_of(const HttpOptions& options) {
    if (options.certificate.empty()) return std::nullopt;
    const std::string certificate = read_pem(options.certificate), key = read_pem(options.key);
    std::optional<asio::ssl::context> tls(std::in_place, asio::ssl::context::tls_server);
    SSL_CTX_set_min_proto_version(tls->native_handle(), TLS1_2_VERSION);
    SSL_CTX_set_mode(tls->native_handle(), SSL_MODE_RELEASE_BUFFERS);
    error_code fault;
    tls->use_certificate_chain(asio::buffer(certificate), fault);
    if (!fault) tls->use_private_key(asio::buffer(key), asio::ssl::context::pem, fault);
    if (fault || SSL_CTX_check_private_key(tls->native_handle()) != 1) {
        throw std::runtime_error("the certificate and the key are not a pair of PEM files");
    }
    return tls;
}

// Each connection takes its socket, and at times a file that is being sent; what is left over is kept for the
// database and the world.
unsigned connections_that_fit() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    return static_cast<unsigned>(std::clamp<rlim_t>(files.rlim_cur / 2, 96, 500'000) - 32);
}

unsigned network_threads() {
    return std::clamp(std::thread::hardware_concurrency() / 2, 2U, 4U);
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

// What the parser's fault, or a version that it read but that is not spoken here, makes of a request that no script
// sees.
Response refusal_for(const error_code& fault, bool first_line_whole, bool head_whole) {
    if (fault == http::error::header_limit) {
        return head_whole         ? Response{.status = 400, .body = "a chunk's head is too long\n"}
               : first_line_whole ? Response{.status = 431, .body = "the head is over 64 KiB\n"}
                                  : Response{.status = 414, .body = "the first line is over 64 KiB\n"};
    }
    if (fault == http::error::body_limit) return {.status = 413, .body = "the body is over 256 KiB\n"};
    if (fault && fault != http::error::bad_version)
        return {.status = 400, .body = "the request is malformed: " + fault.message() + "\n"};
    return {.status = 505, .body = "the server speaks HTTP 1.0 and 1.1 only\n"};
}

template <class Body>
http::response<Body> message_of(const Response& response, unsigned version, bool keep_alive) {
    http::response<Body> message;
    message.version(version == 10 ? 10 : 11);
    message.result(static_cast<unsigned>(response.status));
    const auto add = [&](http::field name, const std::string& value) {
        if (!value.empty()) message.set(name, value);
    };
    add(http::field::content_type, response.content_type);
    add(http::field::cache_control, response.cache_control);
    add(http::field::set_cookie, response.set_cookie);
    add(http::field::etag, response.etag);
    message.set("X-Content-Type-Options", "nosniff");
    message.keep_alive(keep_alive);
    return message;
}

// A reply and what writes it out, piece by piece.
template <class Body>
struct Outgoing {
    explicit Outgoing(http::response<Body> reply) : message(std::move(reply)) {}
    http::response<Body> message;
    http::response_serializer<Body> serializer{message};
};

struct Shared;

// One connection, from its start until its last handler has run. Every handler of one runs on its loop's one thread,
// so its state needs no lock.
template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
public:
    using Parser = http::request_parser<http::string_body>;

    Session(Shared& shared, Stream stream);
    ~Session();

    void start();

private:
    void handshake();
    tcp::socket& socket() { return beast::get_lowest_layer(stream_); }
    void wait_for_bytes();
    void read();
    void parse();
    void hand_on();
    void reply(Response response);
    void refuse(const error_code& fault);
    template <class Body>
    void send(std::shared_ptr<Outgoing<Body>> reply);
    void next();
    void drain();
    void log(std::string_view status, std::string_view reason);

    Shared& shared_;
    Stream stream_;
    int handle_;
    std::string peer_;
    beast::flat_buffer buffer_{largest_head + piece};
    std::optional<Parser> parser_;
    Watchdog::Clock::time_point reply_began_;
    bool begun_ = false;  // bytes of the current request have come
    bool logged_ = false; // the current request has its line
    bool served_ = false; // a request was answered on it
    bool closing_ = false;
    std::size_t drained_ = 0;
};

// The network's few threads, each with an event loop of its own, read and write every connection; a request that is
// whole goes to the workers, so that one who waits for the disk or for a hash holds up no other connection, and its
// connection waits meanwhile.
//
// The locks, in the order that they may be taken: a loop's queue (Asio's, held only to take or give a handler), then
// one of the workers' queue or the watchdog's. None of those three is held while anything else is called, so no
// thread waits on one for long, and none in a circle; a worker hands its reply back to the connection's loop by
// posting it, with no lock of ours held.
struct Shared {
    Shared(Service& service, HttpOptions options)
        : service(service), options(std::move(options)), tls(tls_of(this->options)) {}

    Service& service;
    HttpOptions options;
    std::optional<asio::ssl::context> tls;
    unsigned most_connections = connections_that_fit();
    // Beyond it a connection that waits makes way, so that those that were hung up on have time to go.
    Watchdog watchdog{most_connections - most_connections / 8, room_per_address, options.clock};
    Workers workers;
    std::atomic<bool> stopping = false;

    void log(std::string_view line) const {
        if (options.log) options.log(line);
    }
};

template <class Stream>
Session<Stream>::Session(Shared& shared, Stream stream)
    : shared_(shared), stream_(std::move(stream)), handle_(socket().native_handle()) {
    error_code fault;
    const tcp::endpoint far = socket().remote_endpoint(fault);
    peer_ = fault ? "-" : address_text(*far.data());
    shared_.watchdog.open(handle_, peer_, shared_.options.patience);
}

// The watchdog forgets it before its socket closes, since the number is then given to another.
template <class Stream>
Session<Stream>::~Session() {
    const bool late = shared_.watchdog.was_late(handle_);
    const bool cut = shared_.watchdog.was_cut(handle_);
    shared_.watchdog.forget(handle_);
    if (begun_ && !logged_) {
        const bool head = parser_ && parser_->is_header_done();
        log("-", cut && head        ? "it did not come whole in its time"
                 : cut              ? "no request came whole in its time"
                 : shared_.stopping ? "the server stopped"
                                    : "the client went before it was whole");
    } else if (!begun_ && !served_ && late) { // a connection on which nothing came
        log("-", "no request came whole in its time");
    }
}

template <class Stream>
void Session<Stream>::log(std::string_view status, std::string_view reason) {
    const auto* message = parser_ ? &parser_->get() : nullptr;
    shared_.log(log_line(peer_, message ? std::string_view(message->method_string()) : "",
                         message ? std::string_view(message->target()) : "", status, reason));
}

template <class Stream>
void Session<Stream>::start() {
    if constexpr (std::is_same_v<Stream, tcp::socket>) {
        wait_for_bytes();
    } else {
        // From the first byte of its handshake, the first request is arriving.
        socket().async_wait(tcp::socket::wait_read, [self = this->shared_from_this()](const error_code& fault) {
            if (fault) return;
            self->shared_.watchdog.begin(self->handle_, Watchdog::Phase::arriving);
            self->handshake();
        });
    }
}

// A handshake that the server refused, such as one of an old version, has its line; one that outstayed its time has
// it when the connection ends, and one that the client broke off has none. Once it is done, the connection waits
// again until a byte of its request comes.
template <class Stream>
void Session<Stream>::handshake() {
    if constexpr (!std::is_same_v<Stream, tcp::socket>) {
        stream_.async_handshake(asio::ssl::stream_base::server, [self = this->shared_from_this()](
                                                                    const error_code& fault) {
            if (!fault) {
                error_code unknown;
                if (SSL_pending(self->stream_.native_handle()) == 0 && self->socket().available(unknown) == 0) {
                    self->shared_.watchdog.begin(self->handle_, Watchdog::Phase::waiting);
                }
                return self->read();
            }
            if (fault.category() == asio::error::get_ssl_category() && !self->shared_.watchdog.was_cut(self->handle_)) {
                self->log("-", "the TLS handshake failed: " + fault.message());
            }
        });
    }
}

// An idle plain connection holds no buffer while it waits; an encrypted one reads at once, as its library may hold
// bytes that the socket no longer shows.
template <class Stream>
void Session<Stream>::wait_for_bytes() {
    if constexpr (std::is_same_v<Stream, tcp::socket>) {
        if (buffer_.size() == 0) {
            buffer_.shrink_to_fit();
            socket().async_wait(tcp::socket::wait_read, [self = this->shared_from_this()](const error_code& fault) {
                if (!fault) self->read();
            });
            return;
        }
    }
    read();
}

template <class Stream>
void Session<Stream>::read() {
    const std::size_t room = std::min(piece, buffer_.max_size() - buffer_.size());
    // Once the head is whole, what waits in the buffer is a chunk's head or the trailer, held to the head's limit.
    const bool head_whole = parser_ && parser_->is_header_done();
    if (room == 0 || (head_whole && buffer_.size() >= largest_head)) return refuse(http::error::header_limit);
    stream_.async_read_some(buffer_.prepare(room),
                            [self = this->shared_from_this()](error_code fault, std::size_t size) {
                                if (fault || size == 0) return;
                                self->buffer_.commit(size);
                                self->parse();
                            });
}

// A request has its whole time from its first byte; the first one on a connection has it from the connection's
// start, so that a request that trickles in is no way to hold a place. From its first byte it is arriving, and never
// makes way for another.
template <class Stream>
void Session<Stream>::parse() {
    if (!begun_ && buffer_.size() > 0) {
        begun_ = true;
        logged_ = false;
        parser_.emplace();
        parser_->header_limit(largest_head);
        parser_->body_limit(Request::largest_body);
        if (served_) {
            shared_.watchdog.allow(handle_, Watchdog::Phase::arriving, shared_.options.patience);
        } else {
            shared_.watchdog.begin(handle_, Watchdog::Phase::arriving);
        }
    }
    const bool head_was_done = parser_ && parser_->is_header_done();
    while (parser_ && buffer_.size() > 0 && !parser_->is_done()) {
        error_code fault;
        const std::size_t used = parser_->put(buffer_.data(), fault);
        buffer_.consume(used);
        if (fault == http::error::need_more) break;
        if (fault) return refuse(fault);
        if (used == 0) break;
    }
    if (!parser_) return wait_for_bytes();
    const auto& message = parser_->get();
    if (parser_->is_header_done() && message.version() != 10 && message.version() != 11) return refuse({});
    if (parser_->is_done()) return hand_on();
    if (!head_was_done && parser_->is_header_done() && beast::iequals(message[http::field::expect], "100-continue")) {
        static constexpr std::string_view go_on = "HTTP/1.1 100 Continue\r\n\r\n";
        return asio::async_write(stream_, asio::buffer(go_on),
                                 [self = this->shared_from_this()](const error_code& fault, std::size_t) {
                                     if (!fault) self->read();
                                 });
    }
    read();
}

// The script runs on a worker while the connection waits; when the server is stopping, nothing new is begun.
template <class Stream>
void Session<Stream>::hand_on() {
    auto& message = parser_->get();
    Request request{.method = std::string(message.method_string()),
                    .path = std::string(message.target()),
                    .body = std::move(message.body()),
                    .cookie = std::string(message[http::field::cookie]),
                    .authorization = std::string(message[http::field::authorization]),
                    .peer = peer_,
                    .if_none_match = std::string(message[http::field::if_none_match]),
                    .secure = shared_.tls.has_value(),
                    .streams_files = true};
    shared_.watchdog.allow(handle_, Watchdog::Phase::answering, time_to_reply);
    reply_began_ = shared_.options.clock();
    // The worker keeps no hold on the connection once it has posted the reply, so that it ends on its own loop.
    const auto lane = Service::is_cheap(request.path) ? Workers::Lane::cheap : Workers::Lane::dear;
    const bool given =
        shared_.workers.give(lane, peer_, [self = this->shared_from_this(), request = std::move(request)]() mutable {
            Response response = self->shared_.service.handle(request);
            const auto loop = self->socket().get_executor();
            asio::post(loop, [self = std::move(self), response = std::move(response)]() mutable {
                self->reply(std::move(response));
            });
        });
    if (!given) reply({.status = 503, .body = "the server is stopping\n"});
}

// A file goes out straight from the disk, a piece at a time, so that slow readers of a large one hold no memory.
template <class Stream>
void Session<Stream>::reply(Response response) {
    const auto& request = parser_->get();
    const bool keep_alive = request.keep_alive() && !shared_.stopping;
    http::file_body::value_type file;
    if (!response.file.empty()) {
        error_code fault;
        file.open(response.file.c_str(), beast::file_mode::scan, fault);
        if (fault) response = {.status = 404, .body = "no such file\n"};
    }
    log(std::to_string(response.status), response.status >= 500 ? response.body : "");
    logged_ = true;
    closing_ = !keep_alive;
    if (request.method() == http::verb::head) { // the head that the body would have, alone
        const std::uint64_t size = file.is_open() ? file.size() : response.body.size();
        auto message = message_of<http::empty_body>(response, request.version(), keep_alive);
        message.content_length(size);
        send(std::make_shared<Outgoing<http::empty_body>>(std::move(message)));
    } else if (file.is_open()) {
        auto message = message_of<http::file_body>(response, request.version(), keep_alive);
        message.body() = std::move(file);
        message.prepare_payload();
        send(std::make_shared<Outgoing<http::file_body>>(std::move(message)));
    } else {
        auto message = message_of<http::string_body>(response, request.version(), keep_alive);
        message.body() = std::move(response.body);
        message.prepare_payload();
        send(std::make_shared<Outgoing<http::string_body>>(std::move(message)));
    }
}

// What the parser refused is answered and logged like any other request, and the connection is closed.
template <class Stream>
void Session<Stream>::refuse(const error_code& fault) {
    const std::string_view bytes(static_cast<const char*>(buffer_.data().data()), buffer_.size());
    const bool first_line_whole = (parser_ && !parser_->get().target().empty()) || bytes.find('\n') != bytes.npos;
    Response response = refusal_for(fault, first_line_whole, parser_ && parser_->is_header_done());
    log(std::to_string(response.status), response.body);
    logged_ = true;
    closing_ = true;
    buffer_.consume(buffer_.size());
    reply_began_ = shared_.options.clock();
    auto message = message_of<http::string_body>(response, 11, false);
    message.body() = std::move(response.body);
    message.prepare_payload();
    send(std::make_shared<Outgoing<http::string_body>>(std::move(message)));
}

// Each piece, the first one too, has 30 seconds to go, within the reply's whole time from when its request was whole.
template <class Stream>
template <class Body>
void Session<Stream>::send(std::shared_ptr<Outgoing<Body>> reply) {
    const auto left = std::chrono::duration_cast<milliseconds>(reply_began_ + time_to_reply - shared_.options.clock());
    shared_.watchdog.allow(handle_, Watchdog::Phase::answering, std::clamp<milliseconds>(left, {}, time_to_progress));
    http::async_write_some(stream_, reply->serializer,
                           [self = this->shared_from_this(), reply](const error_code& fault, std::size_t) {
                               if (fault) return;
                               if (reply->serializer.is_done()) return self->next();
                               self->send(reply);
                           });
}

// Kept alive, it waits for the next request, which may have come already.
template <class Stream>
void Session<Stream>::next() {
    if (closing_) return drain();
    served_ = true;
    begun_ = false;
    shared_.watchdog.allow(handle_, Watchdog::Phase::waiting, shared_.options.patience);
    if (buffer_.size() > 0) return parse();
    parser_.reset();
    wait_for_bytes();
}

// It says that it is done, and reads on until the client is too, so that what the client still sends does not make
// the system throw away the reply before it is read.
template <class Stream>
void Session<Stream>::drain() {
    error_code ignored;
    if (drained_ == 0) {
        socket().shutdown(tcp::socket::shutdown_send, ignored);
        shared_.watchdog.allow(handle_, Watchdog::Phase::waiting, shared_.options.patience);
    }
    buffer_.consume(buffer_.size());
    if (drained_ > most_drained) return;
    socket().async_read_some(buffer_.prepare(piece),
                             [self = this->shared_from_this()](const error_code& fault, std::size_t size) {
                                 if (fault || size == 0) return;
                                 self->drained_ += size;
                                 self->drain();
                             });
}

} // namespace

struct HttpServer::Daemon {
    using Busy = asio::executor_work_guard<asio::io_context::executor_type>; // keeps a loop running while it is idle

    Daemon(Service& service, HttpOptions options) : shared(service, std::move(options)) {
        const auto listening = listen_on(shared.options.listen);
        listener = listening;
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        getsockname(listening.socket, reinterpret_cast<sockaddr*>(&address), &size);
        acceptor.assign(address.ss_family == AF_INET6 ? tcp::v6() : tcp::v4(), listening.socket);
        accept();
        for (auto& loop : loops) threads.emplace_back([this, &loop] { run(*loop); });
    }

    // What a handler throws ends its connection alone.
    void run(asio::io_context& loop) {
        for (;;) {
            try {
                loop.run();
                return;
            } catch (const std::exception& fault) {
                shared.log(log_line("-", "-", "-", "-", fault.what()));
            }
        }
    }

    static std::vector<std::unique_ptr<asio::io_context>> make_loops() {
        std::vector<std::unique_ptr<asio::io_context>> loops;
        for (unsigned count = network_threads(); count > 0; --count) {
            loops.push_back(std::make_unique<asio::io_context>(1));
        }
        return loops;
    }

    static std::vector<Busy> keep_busy(const std::vector<std::unique_ptr<asio::io_context>>& loops) {
        std::vector<Busy> busy;
        for (const auto& loop : loops) busy.push_back(asio::make_work_guard(*loop));
        return busy;
    }

    // The network stops first, then the scripts that wait are dropped and those that run finish; then every
    // connection is closed, the listening one with them.
    ~Daemon() {
        shared.stopping = true;
        for (auto& loop : loops) loop->stop();
        threads.clear();
        shared.workers.close();
        acceptor.close();
    }

    // When the files run out, it waits a moment and tries again, while those that were hung up on go. The
    // connections are dealt to the loops in turn.
    void accept() {
        asio::io_context& loop = *loops[accepted++ % loops.size()];
        acceptor.async_accept(loop, [this](const error_code& fault, tcp::socket socket) {
            if (fault == asio::error::operation_aborted) return;
            if (fault) {
                pause.expires_after(milliseconds(50));
                pause.async_wait([this](const error_code& stopped) {
                    if (!stopped) accept();
                });
                return;
            }
            if (shared.tls) {
                std::make_shared<Session<asio::ssl::stream<tcp::socket>>>(
                    shared, asio::ssl::stream<tcp::socket>(std::move(socket), *shared.tls))
                    ->start();
            } else {
                std::make_shared<Session<tcp::socket>>(shared, std::move(socket))->start();
            }
            accept();
        });
    }

    Shared shared;
    Listener listener{};
    std::vector<std::unique_ptr<asio::io_context>> loops = make_loops(); // one thread each
    std::vector<Busy> busy = keep_busy(loops);
    tcp::acceptor acceptor{*loops.front()};
    asio::steady_timer pause{*loops.front()};
    std::size_t accepted = 0;
    std::vector<std::jthread> threads;
};

HttpServer::HttpServer(Service& service, HttpOptions options) : daemon_(new Daemon{service, std::move(options)}) {}

HttpServer::~HttpServer() = default;

int HttpServer::port() const {
    return daemon_->listener.port;
}

std::string HttpServer::url() const {
    return fmt::format("{}://{}:{}", daemon_->shared.tls ? "https" : "http", daemon_->listener.host, port());
}

void HttpServer::look_at_the_time() {
    daemon_->shared.watchdog.look();
}

} // namespace vandrel::server
