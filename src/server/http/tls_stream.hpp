#pragma once

#include <boost/asio.hpp>
#include <boost/asio/ssl/error.hpp>
#include <memory>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <string>

namespace vandrel::server {

// TLS on a socket that OpenSSL reads and writes itself, waiting on Asio for the socket whenever it wants it readable or
// writable. An idle connection so holds nothing but OpenSSL's state, which with SSL_MODE_RELEASE_BUFFERS gives its
// buffers back between records: Asio's own ssl::stream holds 68 KiB for as long as the connection lives, room for two
// records of its own and a pair of OpenSSL's memory pipes. It speaks Beast's streams' language: one read or one write
// at a time, whose handler runs on the socket's loop and never from within the call that began it.
class TlsStream {
public:
    using Socket = boost::asio::ip::tcp::socket;
    using executor_type = Socket::executor_type;
    using error_code = boost::system::error_code;

    TlsStream(Socket socket, SSL_CTX* context) : socket_(std::move(socket)), tls_(SSL_new(context), SSL_free) {
        if (!tls_) throw std::bad_alloc();
        socket_.non_blocking(true);
        SSL_set_fd(tls_.get(), static_cast<int>(socket_.native_handle()));
        SSL_set_accept_state(tls_.get());
    }

    executor_type get_executor() { return socket_.get_executor(); }
    Socket& socket() { return socket_; }
    // Whether OpenSSL holds bytes that the socket no longer shows.
    bool holds_bytes() const { return SSL_has_pending(tls_.get()) == 1; }

    template <class Token>
    auto async_handshake(Token&& token) {
        return run(std::forward<Token>(token), [](SSL* tls, std::size_t&) { return SSL_do_handshake(tls); });
    }

    template <class Buffers, class Token>
    auto async_read_some(const Buffers& buffers, Token&& token) {
        boost::asio::mutable_buffer into;
        for (auto piece = boost::asio::buffer_sequence_begin(buffers);
             piece != boost::asio::buffer_sequence_end(buffers) && into.size() == 0; ++piece) {
            into = *piece;
        }
        return run(std::forward<Token>(token), [into](SSL* tls, std::size_t& done) {
            return into.size() == 0 ? 1 : SSL_read_ex(tls, into.data(), into.size(), &done);
        });
    }

    // A record at most at a time, from a copy that stays put until it has gone, as OpenSSL asks of a write that it
    // tries again.
    template <class Buffers, class Token>
    auto async_write_some(const Buffers& buffers, Token&& token) {
        auto bytes = std::make_shared<std::string>(
            std::min<std::size_t>(boost::asio::buffer_size(buffers), SSL3_RT_MAX_PLAIN_LENGTH), '\0');
        boost::asio::buffer_copy(boost::asio::buffer(*bytes), buffers);
        return run(std::forward<Token>(token), [bytes](SSL* tls, std::size_t& done) {
            return bytes->empty() ? 1 : SSL_write_ex(tls, bytes->data(), bytes->size(), &done);
        });
    }

private:
    // Takes `step` until it succeeds or fails.
    template <class Token, class Step>
    auto run(Token&& token, Step step) {
        return boost::asio::async_compose<Token, void(error_code, std::size_t)>(
            [this, step = std::move(step), begun = false](auto& self, error_code fault = {}) mutable {
                if (!begun) { // so that the handler never runs within the call
                    begun = true;
                    return boost::asio::post(socket_.get_executor(), std::move(self));
                }
                if (fault) return self.complete(fault, 0);
                std::size_t done = 0;
                ERR_clear_error();
                errno = 0;
                const int result = step(tls_.get(), done);
                if (result == 1) return self.complete({}, done);
                switch (SSL_get_error(tls_.get(), result)) {
                case SSL_ERROR_WANT_READ: return socket_.async_wait(Socket::wait_read, std::move(self));
                case SSL_ERROR_WANT_WRITE: return socket_.async_wait(Socket::wait_write, std::move(self));
                case SSL_ERROR_ZERO_RETURN: return self.complete(boost::asio::error::eof, 0);
                case SSL_ERROR_SYSCALL:
                    if (ERR_peek_error() == 0) {
                        return self.complete(errno == 0 ? error_code(boost::asio::error::eof)
                                                        : error_code(errno, boost::system::system_category()),
                                             0);
                    }
                    break;
                default: break;
                }
                const unsigned long error = ERR_get_error();
                if (ERR_GET_REASON(error) == SSL_R_UNEXPECTED_EOF_WHILE_READING) {
                    return self.complete(boost::asio::error::eof, 0);
                }
                self.complete(error_code(static_cast<int>(error), boost::asio::error::get_ssl_category()), 0);
            },
            token, socket_);
    }

    Socket socket_;
    std::unique_ptr<SSL, void (*)(SSL*)> tls_;
};

} // namespace vandrel::server
