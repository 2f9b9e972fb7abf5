#pragma once

#include "server/http/request_head.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace vandrel::server {

// A certificate and its key, for serving HTTPS.
class Tls {
public:
    // Throws std::runtime_error when they are not a pair of PEM texts.
    Tls(const std::string& certificate, const std::string& key);
    ~Tls();
    Tls(const Tls&) = delete;

    struct Credentials;
    std::unique_ptr<Credentials> credentials;
};

struct RelayOptions {
    const Tls* tls = nullptr;           // with it, the client speaks HTTPS
    std::chrono::milliseconds patience; // for the handshake, and for a client to take the rest of a reply
    std::size_t largest_body;           // what a head may announce
    std::function<void(const std::string& peer, const RequestHead&)> refused; // of each head answered here
};

// Carries one connection between its client and the HTTP library, in both directions, until either ends. Every
// request's head is read on the way: one that the library would refuse with a page of its own goes no further and is
// answered with its one-line reason. Closes both sockets at its end.
// `begun` hears of the first bytes of each request.
void relay(int client, int library, const std::string& peer, const RelayOptions& options,
           const std::function<void()>& begun);

} // namespace vandrel::server
