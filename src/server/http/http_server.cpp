#include "server/http_server.hpp"

#include "server/http/crowd.hpp"
#include "server/http/listener.hpp"
#include "server/http/loop_clock.hpp"
#include "server/http/tls_stream.hpp"
#include "server/http/workers.hpp"
#include "server/service.hpp"

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <csignal>
#include <fmt/format.h>
#include <fstream>
#include <future>
#include <malloc.h>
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
using Timer = asio::basic_waitable_timer<LoopClock>;
using Phase = Crowd::Phase;

constexpr unsigned room_per_address = 100;           // a household or a school shares one
constexpr std::size_t largest_head = 64 * 1024;      // a request's first line and header lines; a chunk's head line
constexpr std::size_t piece = 16 * 1024;             // read at a time
constexpr std::size_t most_drained = 1 << 20;        // of what follows a refusal, read so that the refusal is not lost
constexpr std::size_t budget_bytes = 32 << 20;       // of the bodies of requests read and not yet answered
constexpr std::size_t small_body = piece;            // never waits for the budget: no more than a head's buffer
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
    // A session resumes from the ticket that its client holds, and none is kept here: a cache of them would keep
    // each connection's session long after it closed.
    SSL_CTX_set_session_cache_mode(tls->native_handle(), SSL_SESS_CACHE_OFF);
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

// Whether a first line that the parser took for a version it does not know is one of 1.0 or 1.1 whose line ends with
// no CR.
bool ends_bare(std::string_view bytes) {
    const auto end = bytes.find('\n');
    if (end == bytes.npos || end < 9 || bytes[end - 1] == '\r') return false;
    const std::string_view version = bytes.substr(end - 8, 8);
    return version == "HTTP/1.1" || version == "HTTP/1.0";
}

// What the parser's fault, or a version that it read but that is not spoken here, makes of a request that no script
// sees.
Response refusal_for(const error_code& fault, bool first_line_whole, std::string_view bytes) {
    if (fault == http::error::header_limit) {
        return first_line_whole ? Response{.status = 431, .body = "the head is over 64 KiB\n"}
                                : Response{.status = 414, .body = "the first line is over 64 KiB\n"};
    }
    if (fault == http::error::body_limit) return {.status = 413, .body = "the body is over 256 KiB\n"};
    if ((fault == http::error::bad_version && ends_bare(bytes)) || fault == http::error::bad_line_ending) {
        return {.status = 400, .body = "the request is malformed: a line ends without CR LF\n"};
    }
    if (fault && fault != http::error::bad_version)
        return {.status = 400, .body = "the request is malformed: " + fault.message() + "\n"};
    return {.status = 505, .body = "the server speaks HTTP 1.0 and 1.1 only\n"};
}

// What a head that the parser took must still show before its body is read (RFC 9112 6.1, 6.3 and 3.2): a body's
// length that is known, from a Content-Length or a final and lone chunked, and one Host in HTTP/1.1. None: it may go
// on.
std::optional<Response> fault_of_head(const http::request_parser<http::string_body>::value_type& head) {
    if (head.count(http::field::transfer_encoding) > 0) {
        std::vector<std::string> codings;
        const auto [first, last] = head.equal_range(http::field::transfer_encoding);
        for (auto field = first; field != last; ++field) {
            for (const auto& coding : http::token_list(field->value())) codings.emplace_back(coding);
        }
        if (head.version() == 10 || codings.empty() || !beast::iequals(codings.back(), "chunked") ||
            std::ranges::count_if(codings,
                                  [](const std::string& coding) { return beast::iequals(coding, "chunked"); }) > 1) {
            return Response{.status = 400,
                            .body = "the body's length is unknown: Transfer-Encoding must end in a lone "
                                    "chunked, in HTTP/1.1\n"};
        }
        if (codings.size() > 1) return Response{.status = 501, .body = "the server decodes no coding but chunked\n"};
    }
    if (head.version() == 11 && head.count(http::field::host) != 1) {
        return Response{.status = 400, .body = "an HTTP/1.1 request names its Host once\n"};
    }
    return std::nullopt;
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
// so its state needs no lock; what the crowd reads of it is atomic. Its deadlines are a timer on its loop, which keeps
// no hold on it.
template <class Stream>
class Session : public Crowd::Place, public std::enable_shared_from_this<Session<Stream>> {
public:
    using Parser = http::request_parser<http::string_body>;

    Session(Shared& shared, Stream stream);
    ~Session() override;

    // On its own loop; `admitted` is the crowd's word.
    void start(bool admitted);
    void make_way() override;
    const std::string& peer() const { return peer_; }
    auto executor() { return socket().get_executor(); }

private:
    tcp::socket& socket() {
        if constexpr (std::is_same_v<Stream, tcp::socket>) {
            return stream_;
        } else {
            return stream_.socket();
        }
    }
    // Whether bytes have come that it has not read yet.
    bool bytes_wait() {
        error_code unknown;
        if constexpr (!std::is_same_v<Stream, tcp::socket>) {
            if (stream_.holds_bytes()) return true;
        }
        return socket().available(unknown) > 0;
    }
    void allow(Phase phase, LoopClock::time_point deadline);
    void on_time();
    void cut();
    void handshake();
    void wait_for_bytes();
    void read();
    void parse();
    bool take_budget();
    void go_on();
    void hand_on();
    void reply(Response response);
    void refuse(const error_code& fault);
    void refuse(Response response);
    template <class Body>
    void send(std::shared_ptr<Outgoing<Body>> reply);
    void next();
    void drain();
    void give_budget_back();
    void log(std::string_view status, std::string_view reason);

    Shared& shared_;
    Stream stream_;
    Timer timer_;
    std::string peer_;
    beast::flat_buffer buffer_{largest_head + piece};
    std::unique_ptr<Parser> parser_; // while a request is in flight, as is the buffer's room
    LoopClock::time_point reply_began_;
    std::string status_, reason_;      // of the reply that is being sent, logged once it has gone
    std::size_t held_ = 0;             // of the budget
    std::shared_ptr<Session> waiting_; // itself, while it waits for the budget with nothing else pending
    std::size_t head_used_ = 0;        // of the head, by the parser
    std::size_t drained_ = 0;
    bool begun_ = false;  // bytes of the current request have come
    bool logged_ = false; // the current request has its line
    bool served_ = false; // a request was answered on it
    bool closing_ = false;
    bool late_ = false; // hung up on for outstaying its time
    bool shed_ = false; // hung up on to make way
    bool handshaken_ = std::is_same_v<Stream, tcp::socket>;
    bool timed_ = false; // the timer waits
};

// The network's few threads, each with an event loop of its own, read and write every connection; a request that is
// whole goes to the workers, so that one who waits for the disk or for a hash holds up no other connection, and its
// connection waits meanwhile.
//
// The locks, in the order that they may be taken: a loop's queue (Asio's, held only to take or give a handler), then
// one of the workers' queue, the budget's or the crowd's. None of those is held while anything else is called, so no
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
    Crowd crowd{most_connections - most_connections / 8, room_per_address};
    Budget budget{budget_bytes};
    std::atomic<std::size_t> bodies_answered = 0; // their bytes, ever, so that their pages go back now and then
    Workers workers;
    std::atomic<bool> stopping = false;

    void log(std::string_view line) const {
        if (options.log) options.log(line);
    }
};

template <class Stream>
Session<Stream>::Session(Shared& shared, Stream stream)
    : shared_(shared), stream_(std::move(stream)), timer_(socket().get_executor()) {
    error_code fault;
    const tcp::endpoint far = socket().remote_endpoint(fault);
    peer_ = fault ? "-" : address_text(*far.data());
    set(Phase::waiting, LoopClock::now() + shared_.options.patience);
}

template <class Stream>
Session<Stream>::~Session() {
    // Once many have gone, what they held goes back to the system, which the C library would keep otherwise.
    if (shared_.crowd.leave(*this)) malloc_trim(0);
    give_budget_back();
    if (begun_ && !logged_) {
        const bool head = parser_ && parser_->is_header_done();
        log("-", late_ && head      ? "it did not come whole in its time"
                 : late_            ? "no request came whole in its time"
                 : shared_.stopping ? "the server stopped"
                                    : "the client went before it was whole");
    } else if (!begun_ && !served_ && late_) { // a connection on which nothing came
        log("-", "no request came whole in its time");
    } else if (!begun_ && !served_ && shed_) {
        log("-", "it made way for a newcomer before it sent anything");
    }
}

template <class Stream>
void Session<Stream>::log(std::string_view status, std::string_view reason) {
    const auto* message = parser_ ? &parser_->get() : nullptr;
    shared_.log(log_line(peer_, message ? std::string_view(message->method_string()) : "",
                         message ? std::string_view(message->target()) : "", status, reason));
}

// A newcomer that is turned away has its line, and never a byte of its request read.
template <class Stream>
void Session<Stream>::start(bool admitted) {
    if (!admitted) {
        log("-", "turned away, as the server or its address holds as many connections as it may");
        error_code ignored;
        socket().close(ignored);
        return;
    }
    allow(Phase::waiting, LoopClock::time_point(LoopClock::duration(deadline())));
    wait_for_bytes();
}

// A new deadline. The timer is set again only when the deadline comes nearer than the timer; when the timer goes off
// before the deadline, it is set for the deadline then. Most deadlines move later, so that a request sets no timer,
// and a connection that is busy sets one in its time. A wait that is replaced ends as cancelled.
template <class Stream>
void Session<Stream>::allow(Phase phase, LoopClock::time_point deadline) {
    set(phase, deadline);
    if (timed_ && timer_.expiry() <= deadline) return;
    timed_ = true;
    timer_.expires_at(deadline);
    timer_.async_wait([self = this->weak_from_this()](const error_code& fault) {
        if (const auto session = self.lock(); session && !fault) session->on_time();
    });
}

template <class Stream>
void Session<Stream>::on_time() {
    const LoopClock::time_point deadline{LoopClock::duration(this->deadline())};
    if (deadline > LoopClock::now()) {
        timed_ = false;
        return allow(phase(), deadline);
    }
    late_ = true;
    cut();
}

// What waits on the connection ends as cancelled, and the session with it.
template <class Stream>
void Session<Stream>::cut() {
    error_code ignored;
    socket().close(ignored);
    waiting_.reset();
}

// From any thread; the choice is looked at again on the connection's loop, where its bytes are seen: one whose request
// has begun meanwhile stays.
template <class Stream>
void Session<Stream>::make_way() {
    asio::post(socket().get_executor(), [self = this->shared_from_this()] {
        if (self->phase() != Phase::waiting || self->bytes_wait()) {
            self->shared_.crowd.spare(*self);
            return;
        }
        self->shed_ = true;
        self->cut();
    });
}

// A handshake that the server refused, such as one of an old version, has its line; one that outstayed its time has
// it when the connection ends, and one that the client broke off has none. Once it is done, the connection waits
// again until a byte of its request comes.
template <class Stream>
void Session<Stream>::handshake() {
    if constexpr (!std::is_same_v<Stream, tcp::socket>) {
        stream_.async_handshake([self = this->shared_from_this()](const error_code& fault, std::size_t) {
            if (!fault) {
                self->handshaken_ = true;
                if (!self->bytes_wait()) self->set(Phase::waiting);
                return self->wait_for_bytes();
            }
            if (fault.category() == asio::error::get_ssl_category() && !self->late_) {
                self->log("-", "the TLS handshake failed: " + fault.message());
            }
        });
    }
}

// An idle connection holds no buffer while it waits, but what TLS holds of its own. From the first byte of a request
// (over TLS, of its handshake) it is arriving, and never makes way for another; a request on a connection that was
// kept has its whole time from its first byte, and the first one on a connection has it from the connection's
// start, so that a request that trickles in is no way to hold a place.
template <class Stream>
void Session<Stream>::wait_for_bytes() {
    if (buffer_.size() > 0) return read();
    if constexpr (!std::is_same_v<Stream, tcp::socket>) {
        if (handshaken_ && stream_.holds_bytes()) {
            if (served_ && !begun_) allow(Phase::arriving, LoopClock::now() + shared_.options.patience);
            return read();
        }
    }
    buffer_.shrink_to_fit();
    socket().async_wait(tcp::socket::wait_read, [self = this->shared_from_this()](const error_code& fault) {
        if (fault) return;
        if (self->served_ && !self->begun_) {
            self->allow(Phase::arriving, LoopClock::now() + self->shared_.options.patience);
        } else {
            self->set(Phase::arriving);
        }
        if (!self->handshaken_) return self->handshake();
        self->read();
    });
}

template <class Stream>
void Session<Stream>::read() {
    const std::size_t room = std::min(piece, buffer_.max_size() - buffer_.size());
    if (room == 0) return refuse(http::error::header_limit);
    stream_.async_read_some(buffer_.prepare(room),
                            [self = this->shared_from_this()](error_code fault, std::size_t size) {
                                if (fault || size == 0) return;
                                self->buffer_.commit(size);
                                self->parse();
                            });
}

// What the parser is given at once is held to the head's limit, and once the head is whole, to a chunk's head line and
// the CR LF of the chunk before it: a head that does not end within it is too long, as is the last chunk with its
// trailer. (Beast's parser takes the first line alone, and holds it and the header lines each to the limit, not the two
// together.) Beast's parser bounds the body.
template <class Stream>
void Session<Stream>::parse() {
    if (!begun_ && buffer_.size() > 0) {
        begun_ = true;
        logged_ = false;
        parser_ = std::make_unique<Parser>();
        head_used_ = 0;
        parser_->header_limit(largest_head);
        parser_->body_limit(Request::largest_body);
    }
    while (parser_ && buffer_.size() > 0 && !parser_->is_done()) {
        const bool head_was_done = parser_->is_header_done();
        const auto bytes = buffer_.data();
        const bool after_chunk = buffer_.size() >= 2 && static_cast<const char*>(bytes.data())[0] == '\r' &&
                                 static_cast<const char*>(bytes.data())[1] == '\n';
        const std::size_t window = !head_was_done       ? std::min(bytes.size(), largest_head - head_used_)
                                   : parser_->chunked() ? std::min(bytes.size(), largest_head + (after_chunk ? 2 : 0))
                                                        : bytes.size();
        error_code fault;
        const std::size_t used = parser_->put(asio::buffer(bytes.data(), window), fault);
        buffer_.consume(used);
        if (!head_was_done) head_used_ += used;
        if (fault == http::error::need_more) {
            if (!head_was_done && head_used_ == largest_head - window + used) {
                return refuse(http::error::header_limit);
            }
            if (head_was_done && used == 0 && window < bytes.size()) {
                return refuse({.status = 400, .body = "a chunk's head is over 64 KiB\n"});
            }
            break;
        }
        if (fault) return refuse(fault);
        if (!head_was_done && parser_->is_header_done()) {
            const auto& head = parser_->get();
            if (head.version() != 10 && head.version() != 11) return refuse(error_code{});
            if (auto fault_of = fault_of_head(head)) return refuse(std::move(*fault_of));
            if (!take_budget()) return; // until there is room for the body
            return go_on();
        }
        if (used == 0) break;
    }
    if (!parser_) return wait_for_bytes();
    if (parser_->is_done()) return hand_on();
    if (parser_->is_header_done() && buffer_.size() >= largest_head + 2) {
        return refuse({.status = 400, .body = "a chunk's head is over 64 KiB\n"});
    }
    read();
}

// A body over 16 KiB takes its room from the budget before any of it is read, all of it at once, so that every one
// that holds some will finish; one that finds none waits, and its client with it, within its time. The budget keeps
// no hold on one that waits: it holds itself until it is let in or cut.
template <class Stream>
bool Session<Stream>::take_budget() {
    const std::size_t body =
        parser_->chunked() ? Request::largest_body : static_cast<std::size_t>(parser_->content_length().value_or(0));
    if (body <= small_body) return true;
    const auto taken = [self = this->weak_from_this(), body] {
        const auto session = self.lock();
        if (!session) return false;
        asio::post(session->socket().get_executor(), [session, body] {
            session->held_ = body;
            session->waiting_.reset();
            session->go_on();
        });
        return true;
    };
    if (!shared_.budget.take(body, taken)) {
        waiting_ = this->shared_from_this();
        return false;
    }
    held_ = body;
    return true;
}

// A client that waits for the word to send its body gets it, in HTTP/1.1 alone.
template <class Stream>
void Session<Stream>::go_on() {
    const auto& head = parser_->get();
    if (head.version() == 11 && !parser_->is_done() && beast::iequals(head[http::field::expect], "100-continue")) {
        auto go_on = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
        return http::async_write(stream_, *go_on,
                                 [self = this->shared_from_this(), go_on](const error_code& fault, std::size_t) {
                                     if (!fault) self->parse();
                                 });
    }
    parse();
}

// The bodies lie in the C library's heap, where the next ones reuse their pages as they are, which is quicker than
// pages of their own for each, mapped and faulted in and unmapped again. The heap would keep what they leave free in
// its middle, so each time a budget's worth of them has been answered it is asked to give that back.
template <class Stream>
void Session<Stream>::give_budget_back() {
    if (held_ == 0) return;
    const std::size_t bytes = std::exchange(held_, 0);
    const std::size_t before = shared_.bodies_answered.fetch_add(bytes);
    shared_.budget.give_back(bytes);
    if ((before + bytes) / budget_bytes != before / budget_bytes) malloc_trim(0);
}

// The script runs on a worker while the connection waits, fairly by address; when the server is stopping, nothing
// new is begun.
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
    reply_began_ = LoopClock::now();
    allow(Phase::answering, reply_began_ + time_to_reply);
    const bool cheap = Service::is_cheap(request.path) && request.body.size() <= small_body;
    const auto lane = cheap ? Workers::Lane::cheap : Workers::Lane::dear;
    // The worker keeps no hold on the connection once it has posted the reply, so that it ends on its own loop.
    const bool given =
        shared_.workers.give(lane, peer_, [self = this->shared_from_this(), request = std::move(request)]() mutable {
            Response response = self->shared_.service.handle(request);
            request = {};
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
    give_budget_back();
    const auto& request = parser_->get();
    const bool keep_alive = request.keep_alive() && !shared_.stopping;
    http::file_body::value_type file;
    if (!response.file.empty()) {
        error_code fault;
        file.open(response.file.c_str(), beast::file_mode::scan, fault);
        if (fault) response = {.status = 404, .body = "no such file\n"};
    }
    status_ = std::to_string(response.status);
    reason_ = response.status >= 500 ? response.body : response.note;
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

template <class Stream>
void Session<Stream>::refuse(const error_code& fault) {
    const std::string_view bytes(static_cast<const char*>(buffer_.data().data()), buffer_.size());
    const bool first_line_whole = (parser_ && !parser_->get().target().empty()) || bytes.find('\n') != bytes.npos;
    refuse(refusal_for(fault, first_line_whole, bytes));
}

// What the parser refused, or the head that it took, is answered and logged like any other request, and the
// connection is closed.
template <class Stream>
void Session<Stream>::refuse(Response response) {
    status_ = std::to_string(response.status);
    reason_ = response.body;
    closing_ = true;
    buffer_.consume(buffer_.size());
    reply_began_ = LoopClock::now();
    auto message = message_of<http::string_body>(response, 11, false);
    message.body() = std::move(response.body);
    message.prepare_payload();
    send(std::make_shared<Outgoing<http::string_body>>(std::move(message)));
}

// Each piece, the first one too, has 30 seconds to go, within the reply's whole time from when its request was whole.
// The line is logged once the reply has gone, or with "-" when it did not reach the client.
template <class Stream>
template <class Body>
void Session<Stream>::send(std::shared_ptr<Outgoing<Body>> reply) {
    allow(Phase::answering, std::min(reply_began_ + time_to_reply, LoopClock::now() + time_to_progress));
    http::async_write_some(
        stream_, reply->serializer, [self = this->shared_from_this(), reply](const error_code& fault, std::size_t) {
            if (fault) {
                self->logged_ = true;
                return self->log("-", self->late_ ? "the reply made no progress in its time"
                                                  : "the reply did not reach the client: " + fault.message());
            }
            if (!reply->serializer.is_done()) return self->send(reply);
            self->log(self->status_, self->reason_);
            self->logged_ = true;
            self->next();
        });
}

// Kept alive, it waits for the next request, which may have come already.
template <class Stream>
void Session<Stream>::next() {
    if (closing_) return drain();
    served_ = true;
    begun_ = false;
    parser_.reset();
    if (buffer_.size() > 0) {
        allow(Phase::arriving, LoopClock::now() + shared_.options.patience);
        return parse();
    }
    allow(Phase::waiting, LoopClock::now() + shared_.options.patience);
    wait_for_bytes();
}

// It says that it is done, and reads on until the client is too, so that what the client still sends does not make
// the system throw away the reply before it is read.
template <class Stream>
void Session<Stream>::drain() {
    if (drained_ == 0) {
        error_code ignored;
        socket().shutdown(tcp::socket::shutdown_send, ignored);
        allow(Phase::waiting, LoopClock::now() + shared_.options.patience);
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
        threads.emplace_back([this] { run(accepting); });
        for (auto& loop : loops) threads.emplace_back([this, &loop] { run(*loop); });
    }

    // What a handler throws ends its connection alone. OpenSSL writes to the socket itself, with no word to spare the
    // process a SIGPIPE when the client has gone, so the loops' threads keep it blocked: the write fails instead. The
    // loop's timers and its connections read the server's clock.
    void run(asio::io_context& loop) {
        const LoopClock::Use clock(shared.options.clock);
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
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
        accepting.stop();
        for (auto& loop : loops) loop->stop();
        threads.clear();
        shared.workers.close();
        acceptor.close();
    }

    // When the files run out, it waits a moment and tries again, while those that were hung up on go. The
    // connections are dealt to the loops in turn, and each is made on its own loop: Asio keeps its record of every
    // socket that it has known for the next, and those records, made here, are kept apart from what a connection
    // holds, which would otherwise stay in pages that one of them still lies in once the connection has gone. The
    // next is taken once the loop has made the last, so that the crowd is told of each in the order that they came,
    // and a flood of newcomers comes no faster than the loops take them in.
    void accept() {
        asio::io_context& loop = *loops[accepted++ % loops.size()];
        acceptor.async_accept(loop, [this, &loop](const error_code& fault, tcp::socket socket) {
            if (fault == asio::error::operation_aborted) return;
            if (fault) {
                pause.expires_after(milliseconds(50));
                pause.async_wait([this](const error_code& stopped) {
                    if (!stopped) accept();
                });
                return;
            }
            // A reply goes out as it is written: over TLS, a handshake's last word and the first reply are two
            // writes, the second of which would wait for the client to acknowledge the first.
            error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            // One connection that cannot be made, for want of memory, is logged by its loop; the next is taken all
            // the same.
            asio::post(loop, [this, socket = std::move(socket)]() mutable {
                try {
                    if (shared.tls) {
                        admit(std::make_shared<Session<TlsStream>>(
                            shared, TlsStream(std::move(socket), shared.tls->native_handle())));
                    } else {
                        admit(std::make_shared<Session<tcp::socket>>(shared, std::move(socket)));
                    }
                } catch (...) {
                    accept();
                    throw;
                }
                accept();
            });
        });
    }

    template <class Stream>
    void admit(const std::shared_ptr<Session<Stream>>& session) {
        session->start(shared.crowd.enter(session, session->peer()));
    }

    // Once the clock has been moved, a timer set long ago makes each loop look at its timers again, on the loop's
    // thread, which reads the server's clock.
    void look_at_the_time() {
        for (auto& loop : loops) {
            std::promise<void> looked;
            asio::post(*loop, [&looked, &loop] {
                auto timer = std::make_shared<Timer>(*loop, Timer::time_point{});
                timer->async_wait([&looked, &loop, timer](const error_code&) {
                    asio::post(*loop, [&looked] { looked.set_value(); });
                });
            });
            looked.get_future().wait();
        }
    }

    Shared shared;
    Listener listener{};
    std::vector<std::unique_ptr<asio::io_context>> loops = make_loops(); // one thread each
    std::vector<Busy> busy = keep_busy(loops);
    asio::io_context accepting{1}; // a thread of its own
    Busy accepting_busy = asio::make_work_guard(accepting);
    tcp::acceptor acceptor{accepting};
    asio::steady_timer pause{accepting};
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
    daemon_->look_at_the_time();
}

} // namespace vandrel::server
