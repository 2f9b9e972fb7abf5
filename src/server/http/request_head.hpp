#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vandrel::server {

// What the start of the bytes that a client has sent says of its next request.
struct RequestHead {
    static constexpr std::size_t longest_line = 8 * 1024; // the first line, with its address
    static constexpr std::size_t longest = 16 * 1024;     // the whole head
    static constexpr std::size_t most_lines = 100;        // below the first, each of which costs the library memory
    static constexpr std::size_t most_variables = 200;    // in the address, and in the cookies, which cost it as much

    enum class Verdict { incomplete, sound, refused };

    Verdict verdict = Verdict::incomplete;
    std::size_t size = 0;      // of the head, its blank line included
    std::size_t body_size = 0; // what follows the head
    std::string method;        // as far as they came
    std::string path;
    int status = 0; // of a refusal
    std::string reason;
};

// Reads a head as the HTTP library must be given one; what it would refuse with a page of its own is refused here
// with a one-line reason. Lines may end in "\r\n" or "\n".
RequestHead read_request_head(std::string_view bytes, std::size_t largest_body);

} // namespace vandrel::server
