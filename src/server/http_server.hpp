#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vandrel::server {

class Service;

struct HttpOptions {
    std::string listen = "127.0.0.1:0"; // HOST:PORT; port 0 takes a free one
    std::filesystem::path certificate;  // with `key`: HTTPS
    std::filesystem::path key;
    std::function<void(std::string_view line)> log; // one line a request, called from the server's threads
    std::chrono::milliseconds patience{15'000};     // for a whole request to arrive
    // What the time-outs are measured on; a test moves it by hand, and then calls `HttpServer::look_at_the_time`.
    std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;
};

// Serves a Service over HTTP or HTTPS, on threads of its own, for as long as it lives.
class HttpServer {
public:
    // Throws std::runtime_error when the address is bad or taken, or the certificate cannot be used.
    explicit HttpServer(Service& service, HttpOptions options = {});
    ~HttpServer();

    int port() const;
    std::string url() const; // "http://127.0.0.1:40123"

    // Once the clock has been moved: hangs up on the connections whose time is out by it, before it returns.
    void look_at_the_time();

private:
    struct Daemon;
    std::unique_ptr<Daemon> daemon_;
};

} // namespace vandrel::server
