#pragma once

#include "engine/ports.hpp"

#include <filesystem>
#include <map>
#include <memory>

namespace vandrel {

// HTTP and HTTPS through libcurl. Redirections are not followed, so a password goes only where it was sent.
class CurlHttp final : public Http {
public:
    // Certificates are checked against this file of authorities, or without one against the system's.
    explicit CurlHttp(std::filesystem::path authorities = {});
    ~CurlHttp() override;

    void send(const HttpRequest& request) override;
    void cancel(int id) override;
    std::vector<HttpEvent> poll() override;

private:
    struct Session;
    struct Transfer;

    std::filesystem::path authorities_;
    std::unique_ptr<Session> session_;
    std::map<int, std::unique_ptr<Transfer>> transfers_;
};

} // namespace vandrel
