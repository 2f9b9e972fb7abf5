#pragma once

#include <string>

struct sockaddr;

namespace vandrel::server {

struct Listener {
    int socket; // the caller's to close
    std::string host;
    int port;
};

// Listens on "HOST:PORT" or "[IPV6]:PORT". Throws std::runtime_error when that is bad or taken.
Listener listen_on(const std::string& address);

std::string address_text(const sockaddr& address);

} // namespace vandrel::server
