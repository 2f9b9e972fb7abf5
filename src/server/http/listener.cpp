#include "server/http/listener.hpp"

#include "records/number.hpp"

#include <cstring>
#include <fmt/format.h>
#include <memory>
#include <netdb.h>
#include <stdexcept>
#include <unistd.h>

namespace vandrel::server {
namespace {

[[noreturn]] void fail(const std::string& address, std::string_view reason) {
    throw std::runtime_error(fmt::format("cannot listen on {}: {}", address, reason));
}

int bound_port(int socket) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    char port[NI_MAXSERV] = "";
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    getnameinfo(reinterpret_cast<sockaddr*>(&address), size, nullptr, 0, port, sizeof port, NI_NUMERICSERV);
    return to_int(port);
}

} // namespace

Listener listen_on(const std::string& address) {
    const auto colon = address.rfind(':');
    const std::string host = address.substr(0, colon);
    const std::string port = address.substr(colon + 1);
    if (colon == std::string::npos || host.empty() || std::to_string(to_int(port) & 0xFFFF) != port) {
        fail(address, "it is not HOST:PORT");
    }

    const std::string name = host.starts_with('[') && host.ends_with(']') ? host.substr(1, host.size() - 2) : host;
    const addrinfo wanted{.ai_flags = AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(name.c_str(), port.c_str(), &wanted, &found)) fail(address, gai_strerror(error));
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(found, freeaddrinfo);

    const int socket = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int on = 1;
    if (socket < 0) fail(address, std::strerror(errno));
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(socket, found->ai_addr, found->ai_addrlen) != 0 || listen(socket, SOMAXCONN) != 0) {
        const int error = errno;
        close(socket);
        fail(address, std::strerror(error));
    }
    return {socket, host, bound_port(socket)};
}

std::string address_text(const sockaddr& address) {
    char host[NI_MAXHOST] = "";
    const socklen_t size = address.sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    getnameinfo(&address, size, host, sizeof host, nullptr, 0, NI_NUMERICHOST);
    return host;
}

} // namespace vandrel::server
