#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vandrel::server {

class Service;

// What the server's time-outs are measured on: the steady clock, unless a test holds it, for every server in the
// process, and moves it by hand.
struct ServerClock {
    using duration = std::chrono::steady_clock::duration;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ServerClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept;
    // From now on it stands still until it is moved; after a move, `HttpServer::look_at_the_time`.
    static void hold();
    static void move(duration time);
    // The steady clock again.
    static void let_go();
};

struct HttpOptions {
    std::string listen = "127.0.0.1:0"; // HOST:PORT; port 0 takes a free one
    std::filesystem::path certificate;  // with `key`: HTTPS
    std::filesystem::path key;
    std::function<void(std::string_view line)> log; // one line a request, called from the server's threads
    std::chrono::milliseconds patience{15'000};     // for a whole request to arrive
};

// Serves a Service over HTTP or HTTPS, on threads of its own, for as long as it lives.
class HttpServer {
public:
    // Throws std::runtime_error when the address is bad or taken, or the certificate cannot be used.
    explicit HttpServer(Service& service, HttpOptions options = {});
    ~HttpServer();

    int port() const;
    std::string url() const; // "http://127.0.0.1:40123"

    // Once the held clock has moved: hangs up on the connections whose time is out by it, before it returns.
    void look_at_the_time();

private:
    struct Daemon;
    std::unique_ptr<Daemon> daemon_;
};

} // namespace vandrel::server
