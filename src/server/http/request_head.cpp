/*
 * Reads the first line and the header lines at the front of a byte buffer and judges them
 * incomplete, sound or refused with a status and a reason. Nothing is kept between calls: each one
 * parses again from the first byte, so a caller told "incomplete" calls again with the same bytes
 * and more behind them. The first check to fail decides the answer. Only a sound verdict sets the
 * head's size, which is where the body begins.
 */
#include "server/http/request_head.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace vandrel::server {
namespace {

bool is_token(std::string_view text) {
    constexpr std::string_view marks = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::ranges::all_of(text, [&](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               marks.find(c) != std::string_view::npos;
    });
}

bool same_name(std::string_view name, std::string_view wanted) {
    return name.size() == wanted.size() && std::ranges::equal(name, wanted, [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
           });
}

// All blanks give an empty view, which Content-Length then refuses as no number.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Keeps what was already read into `head`, so a refusal can still tell the method and path.
RequestHead& refuse(RequestHead& head, int status, std::string reason) {
    head.verdict = RequestHead::Verdict::refused;
    head.status = status;
    head.reason = std::move(reason);
    return head;
}

// The first line: a method, an address and the version, one blank between each.
bool read_first_line(std::string_view line, RequestHead& head) {
    const auto first_blank = line.find(' ');
    const auto last_blank = line.rfind(' ');
    // One blank alone makes both positions equal. With "GET /a b HTTP/1.1" they differ, and the
    // blank left inside the path "/a b" fails the last check.
    if (first_blank == std::string_view::npos || first_blank == last_blank) return false;
    head.method = line.substr(0, first_blank);
    head.path = line.substr(first_blank + 1, last_blank - first_blank - 1);
    return is_token(head.method) && !head.path.empty() && head.path.find(' ') == std::string::npos;
}

// The library keeps each variable of the address, and each cookie, as it keeps a header line.
std::size_t pieces(std::string_view text, std::string_view separators) {
    // Empty pieces count too: "a&&b" has two separators and makes 3.
    return text.empty() ? 0 : 1 + static_cast<std::size_t>(std::ranges::count_if(text, [&](char c) {
                                  return separators.find(c) != std::string_view::npos;
                              }));
}

} // namespace

RequestHead read_request_head(std::string_view bytes, std::size_t largest_body) {
    RequestHead head;
    bool has_length = false;
    std::size_t cookies = 0;
    for (std::size_t at = 0, number = 0;; ++number) {
        const auto end = bytes.find('\n', at);
        const std::size_t longest = number == 0 ? RequestHead::longest_line : RequestHead::longest;
        // `end` counts from the start of the head, not of this line, so later lines share one
        // limit with the first. Testing before the newline is known to exist stops a line that
        // never ends from being buffered without bound.
        if ((end == std::string_view::npos ? bytes.size() : end) > longest) {
            if (number > 0) {
                return refuse(head, 431, fmt::format("a request's head has at most {} bytes", RequestHead::longest));
            }
            const std::string_view start = bytes.substr(0, RequestHead::longest_line);
            head.method = start.substr(0, start.find(' '));
            // Without a blank the method takes the whole start and the path stays empty.
            if (head.method.size() < start.size()) head.path = start.substr(head.method.size() + 1);
            return refuse(head, 414,
                          fmt::format("a request's first line, with its address, has at most {} bytes",
                                      RequestHead::longest_line));
        }
        if (end == std::string_view::npos) return head;

        std::string_view line = bytes.substr(at, end - at);
        if (line.ends_with('\r')) line.remove_suffix(1);
        at = end + 1;
        if (number == 0) {
            if (!read_first_line(line, head)) return refuse(head, 400, "the request's first line is malformed");
            const std::string_view version = line.substr(line.rfind(' ') + 1);
            if (version != "HTTP/1.1" && version != "HTTP/1.0")
                return refuse(head, 505, "only HTTP/1.0 and 1.1 are spoken here");
            const auto query = head.path.find('?');
            if (query != std::string::npos &&
                pieces(std::string_view(head.path).substr(query + 1), "&") > RequestHead::most_variables) {
                return refuse(head, 414,
                              fmt::format("a request's address has at most {} variables", RequestHead::most_variables));
            }
            continue;
        }
        // Tested before the count of lines, so 100 header lines pass with their blank line as
        // number 101, while a header line there is refused.
        if (line.empty()) {
            head.verdict = RequestHead::Verdict::sound;
            head.size = at;
            return head;
        }
        if (number > RequestHead::most_lines) {
            return refuse(head, 431, fmt::format("a request has at most {} header lines", RequestHead::most_lines));
        }

        const auto colon = line.find(':');
        const std::string_view name = line.substr(0, colon);
        // A blank is no token character, so "Name : x" and a continuation line that begins with a
        // blank both fail here.
        if (colon == std::string_view::npos || !is_token(name)) return refuse(head, 400, "a header line is malformed");
        const std::string_view value = trimmed(line.substr(colon + 1));
        // The sum runs over all Cookie lines, so splitting cookies among several does not raise
        // the limit.
        if (same_name(name, "Cookie") && (cookies += pieces(value, ";,")) > RequestHead::most_variables) {
            return refuse(head, 431, fmt::format("a request has at most {} cookies", RequestHead::most_variables));
        }
        // Refused whatever its value: the body's end is known only from `body_size`, and the relay
        // would read a chunked body as the next request's head.
        if (same_name(name, "Transfer-Encoding")) return refuse(head, 411, "a body is sent with its Content-Length");
        if (same_name(name, "Content-Length")) {
            const bool digits =
                !value.empty() && std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; });
            // A second Content-Length is refused even when it repeats the first.
            if (has_length || !digits) return refuse(head, 400, "Content-Length must be one number of bytes");
            // The length test comes first: nine digits fit any unsigned long, so std::stoul cannot
            // throw.
            if (value.size() > 9 || std::stoul(std::string(value)) > largest_body) {
                return refuse(head, 413, fmt::format("a request's body has at most {} KiB", largest_body / 1024));
            }
            head.body_size = std::stoul(std::string(value));
            has_length = true;
        }
    }
}

} // namespace vandrel::server
