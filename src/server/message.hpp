#pragma once

#include <string>

namespace vandrel::server {

struct Request {
    static constexpr std::size_t largest_body = 256 * 1024;

    std::string method = "POST";
    std::string path; // a query behind "?" is ignored
    std::string body;
    std::string cookie;         // the Cookie header: what stood before the first ";" of a reply's `set_cookie`
    std::string authorization;  // the Authorization header
    std::string peer;           // the client's address
    std::string if_none_match;  // the tag of a file that the client already holds
    bool secure = false;        // came over TLS
    bool streams_files = false; // a file is to be named in `file`, not read into `body`
};

struct Response {
    int status = 200;
    std::string body; // form variables, a file, or the one-line reason of a refusal
    std::string content_type = "text/plain; charset=utf-8";
    std::string set_cookie;
    std::string cache_control = "no-store";
    std::string etag;
    std::string file;
    std::string note; // for the log, beside the status: never sent
};

} // namespace vandrel::server
