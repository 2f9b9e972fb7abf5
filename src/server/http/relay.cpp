#include "server/http/relay.hpp"

#include <algorithm>
#include <cerrno>
#include <fmt/format.h>
#include <gnutls/gnutls.h>
#include <microhttpd.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace vandrel::server {

struct Tls::Credentials {
    gnutls_certificate_credentials_t certificate = nullptr;
    gnutls_priority_t priorities = nullptr;

    ~Credentials() {
        if (priorities) gnutls_priority_deinit(priorities);
        if (certificate) gnutls_certificate_free_credentials(certificate);
    }
};

Tls::Tls(const std::string& certificate, const std::string& key) : credentials(std::make_unique<Credentials>()) {
    const auto datum = [](const std::string& text) {
        return gnutls_datum_t{reinterpret_cast<unsigned char*>(const_cast<char*>(text.data())),
                              static_cast<unsigned>(text.size())};
    };
    const gnutls_datum_t chain = datum(certificate), secret = datum(key);
    if (gnutls_certificate_allocate_credentials(&credentials->certificate) < 0 ||
        gnutls_certificate_set_x509_key_mem(credentials->certificate, &chain, &secret, GNUTLS_X509_FMT_PEM) < 0 ||
        gnutls_priority_init(&credentials->priorities, "NORMAL:-VERS-TLS1.0:-VERS-TLS1.1", nullptr) < 0) {
        throw std::runtime_error("the certificate and the key are not a pair of PEM files");
    }
}

Tls::~Tls() = default;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t buffer_room = 64 * 1024; // held in each direction before the sender is made to wait
constexpr std::size_t piece = 16 * 1024;

enum class Moved : long { would_block = -1, failed = -2 };

// The client's end: a socket, with TLS over it or not.
class ClientEnd {
public:
    ClientEnd(int socket, const Tls* tls) : socket_(socket) {
        if (!tls) return;
        gnutls_init(&session_, GNUTLS_SERVER | GNUTLS_NONBLOCK);
        gnutls_priority_set(session_, tls->credentials->priorities);
        gnutls_credentials_set(session_, GNUTLS_CRD_CERTIFICATE, tls->credentials->certificate);
        gnutls_transport_set_int(session_, socket);
    }
    ~ClientEnd() {
        if (session_) {
            if (greeted_) gnutls_bye(session_, GNUTLS_SHUT_WR);
            gnutls_deinit(session_);
        }
        close(socket_);
    }
    ClientEnd(const ClientEnd&) = delete;

    int socket() const { return socket_; }

    // Ends when the handshake is over, or it failed, or `library` closed, or the time ran out.
    bool greet(int library, Clock::time_point deadline) {
        if (!session_) return true;
        for (;;) {
            const int result = gnutls_handshake(session_);
            if (result == GNUTLS_E_SUCCESS) return greeted_ = true;
            if (gnutls_error_is_fatal(result)) return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd ends[]{{socket_, static_cast<short>(gnutls_record_get_direction(session_) ? POLLOUT : POLLIN), 0},
                          {library, POLLIN, 0}};
            if (left.count() <= 0 || poll(ends, 2, static_cast<int>(left.count())) <= 0 || ends[1].revents) {
                return false;
            }
        }
    }

    // Says that nothing more comes, then reads what the client still sends for a while: closing on bytes unread would
    // reset the connection, and with it the reply that the client has not read yet.
    void end_gently(std::chrono::milliseconds time) {
        if (session_) gnutls_bye(session_, GNUTLS_SHUT_WR);
        shutdown(socket_, SHUT_WR);
        greeted_ = false;
        const auto deadline = Clock::now() + time;
        char bytes[piece];
        for (std::size_t read = 0; read < 1024 * 1024;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd end{socket_, POLLIN, 0};
            if (left.count() <= 0 || poll(&end, 1, static_cast<int>(left.count())) <= 0) return;
            const ssize_t size = recv(socket_, bytes, sizeof bytes, 0);
            if (size <= 0) return;
            read += static_cast<std::size_t>(size);
        }
    }

    // Bytes that were read from the socket but not yet handed out, so that polling would not show them.
    bool holds_more() const { return session_ && gnutls_record_check_pending(session_) > 0; }

    long receive(char* bytes, std::size_t size) {
        if (!session_) return moved(recv(socket_, bytes, size, 0));
        const auto result = gnutls_record_recv(session_, bytes, size);
        if (result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED) return long(Moved::would_block);
        return result < 0 ? long(Moved::failed) : static_cast<long>(result);
    }

    // After it would have blocked, TLS sends the same bytes again, which stay at the front of what is to go.
    long send_some(const char* bytes, std::size_t size) {
        if (!session_) return moved(::send(socket_, bytes, size, MSG_NOSIGNAL));
        const auto result =
            sending_ ? gnutls_record_send(session_, nullptr, 0) : gnutls_record_send(session_, bytes, size);
        sending_ = result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED;
        if (sending_) return long(Moved::would_block);
        return result < 0 ? long(Moved::failed) : static_cast<long>(result);
    }

private:
    static long moved(ssize_t result) {
        if (result >= 0) return result;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? long(Moved::would_block)
                                                                         : long(Moved::failed);
    }

    int socket_;
    gnutls_session_t session_ = nullptr;
    bool greeted_ = false;
    bool sending_ = false;
};

std::string refusal_of(const RequestHead& head) {
    const std::string body = head.reason + '\n';
    return fmt::format("HTTP/1.1 {} {}\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: {}\r\n"
                       "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n{}",
                       head.status, MHD_get_reason_phrase_for(static_cast<unsigned>(head.status)), body.size(), body);
}

// What has come from the client and where it stands: in a head, or in a body that is passed on as it comes.
class Reader {
public:
    explicit Reader(std::size_t largest_body) : largest_body_(largest_body) {}

    // Whether the next bytes begin a request.
    bool between_requests(const std::string& from_client) const { return from_client.empty() && body_left_ == 0; }

    // Moves what is judged sound from `from_client` to `to_library`; a refused head is returned.
    std::optional<RequestHead> judge(std::string& from_client, std::string& to_library) {
        while (!from_client.empty()) {
            if (body_left_ > 0) {
                const std::size_t size = std::min(body_left_, from_client.size());
                to_library.append(from_client, 0, size);
                from_client.erase(0, size);
                body_left_ -= size;
                continue;
            }
            // Some clients send an empty line after a body; the library passes over it, and so does this.
            const std::size_t empty = from_client.starts_with("\r\n") ? 2 : from_client.starts_with('\n') ? 1 : 0;
            if (empty > 0) {
                from_client.erase(0, empty);
                continue;
            }
            RequestHead head = read_request_head(from_client, largest_body_);
            if (head.verdict == RequestHead::Verdict::incomplete) break;
            if (head.verdict == RequestHead::Verdict::refused) return head;
            to_library.append(from_client, 0, head.size);
            from_client.erase(0, head.size);
            body_left_ = head.body_size;
        }
        return std::nullopt;
    }

private:
    std::size_t largest_body_;
    std::size_t body_left_ = 0;
};

} // namespace

void relay(int client_socket, int library, const std::string& peer, const RelayOptions& options,
           const std::function<void()>& begun) {
    ClientEnd client(client_socket, options.tls);
    const struct Closer {
        int socket;
        ~Closer() { close(socket); }
    } library_end{library};
    if (!client.greet(library, Clock::now() + options.patience)) return;

    Reader reader(options.largest_body);
    std::string from_client, to_library, to_client;
    std::optional<RequestHead> refusal;
    bool client_ended = false, client_gone = false, refusal_queued = false, library_told = false, library_ended = false;
    std::optional<Clock::time_point> last_call; // for the client to take the rest, once the library has ended
    char bytes[piece];

    for (;;) {
        if (!refusal) {
            refusal = reader.judge(from_client, to_library);
            if (refusal) {
                from_client.clear();
                if (options.refused) options.refused(peer, *refusal);
            }
        }
        // The library hears that nothing more comes once it has all that does; with a refusal, it sends what it
        // still owes before the refusal goes out.
        if (!library_told && to_library.empty() && (client_ended || refusal)) {
            shutdown(library, SHUT_WR);
            library_told = true;
        }
        if (library_ended && to_client.empty()) {
            if (!refusal || refusal_queued || client_gone) break;
            to_client = refusal_of(*refusal);
            refusal_queued = true;
        }
        if (library_ended && !last_call) last_call = Clock::now() + options.patience;

        const bool take_from_client = !client_ended && !refusal && from_client.size() + to_library.size() < buffer_room;
        const auto take = [&] {
            const bool beginning = reader.between_requests(from_client);
            const long size = client.receive(bytes, sizeof bytes);
            if (size > 0) from_client.append(bytes, static_cast<std::size_t>(size));
            if (size > 0 && beginning) begun();
            if (size == 0 || size == long(Moved::failed)) client_ended = true;
        };
        if (take_from_client && client.holds_more()) {
            take();
            continue;
        }

        pollfd ends[2]{{client_gone ? -1 : client.socket(), 0, 0}, {library, 0, 0}};
        if (take_from_client) ends[0].events |= POLLIN;
        if (!to_client.empty()) ends[0].events |= POLLOUT;
        if (!library_ended && to_client.size() < buffer_room) ends[1].events |= POLLIN;
        if (!to_library.empty()) ends[1].events |= POLLOUT;
        if (library_ended) ends[1].fd = -1;

        int wait = -1;
        if (last_call) {
            wait = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(*last_call - Clock::now()).count());
            if (wait <= 0) break;
        }
        if (poll(ends, 2, wait) < 0 && errno != EINTR) break;

        if (ends[0].revents & POLLERR) break;
        if (ends[0].revents & POLLHUP && to_client.empty()) client_gone = client_ended = true; // it can take no more
        if (ends[0].revents & (POLLIN | POLLHUP) && take_from_client) take();
        if (ends[0].revents & (POLLOUT | POLLHUP) && !to_client.empty()) {
            const long size = client.send_some(to_client.data(), std::min(to_client.size(), piece));
            if (size == long(Moved::failed)) break; // the client has gone: nobody is left to answer
            if (size > 0) to_client.erase(0, static_cast<std::size_t>(size));
        }
        if (ends[1].revents & (POLLIN | POLLHUP | POLLERR) && !library_ended) {
            const ssize_t size = recv(library, bytes, sizeof bytes, 0);
            if (size > 0) to_client.append(bytes, static_cast<std::size_t>(size));
            if (size == 0 || (size < 0 && errno != EAGAIN && errno != EINTR)) library_ended = true;
        }
        if (ends[1].revents & (POLLOUT | POLLERR) && !to_library.empty()) {
            const ssize_t size = ::send(library, to_library.data(), to_library.size(), MSG_NOSIGNAL);
            if (size > 0) to_library.erase(0, static_cast<std::size_t>(size));
            if (size < 0 && errno != EAGAIN && errno != EINTR) {
                to_library.clear();
                library_ended = true;
            }
        }
    }
    if (refusal_queued && to_client.empty()) client.end_gently(std::chrono::seconds(2));
}

} // namespace vandrel::server
