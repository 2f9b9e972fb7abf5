#include "program.hpp"
#include "records/scripts.hpp"
#include "server/http_server.hpp"
#include "server/service.hpp"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <mutex>
#include <regex>
#include <sys/socket.h>
#include <unistd.h>

namespace vandrel::server {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// The status lines in what came back, with their statuses.
std::vector<std::string> statuses_in(const std::string& bytes) {
    static const std::regex status_line("(^|\r\n)HTTP/1\\.[01] (\\d{3}) ");
    std::vector<std::string> statuses;
    for (auto line = std::sregex_iterator(bytes.begin(), bytes.end(), status_line); line != std::sregex_iterator();
         ++line) {
        statuses.push_back((*line)[2]);
    }
    return statuses;
}

// A head of the version check, with `more` header lines, as long as it is asked to be, CR LF CR LF and all.
std::string head_of(std::size_t size, std::string_view more = "") {
    const std::string start = fmt::format("POST {} HTTP/1.1\r\nHost: vandrel\r\n{}", scripts::version, more);
    const std::string end = "\r\n\r\n";
    const std::size_t padding = size - start.size() - std::string_view("Pad: ").size() - end.size();
    return start + "Pad: " + std::string(padding, 'p') + end;
}

// A chunk of "v=1" whose head line, CR LF and all, is as long as it is asked to be.
std::string chunk_of(std::size_t head) {
    return "3;" + std::string(head - 4, 'x') + "\r\nv=1\r\n";
}

// The last chunk with a trailer, all as long as it is asked to be.
std::string last_chunk_of(std::size_t size) {
    const std::size_t padding = size - std::string_view("0\r\nT: \r\n\r\n").size();
    return "0\r\nT: " + std::string(padding, 't') + "\r\n\r\n";
}

std::string body_of(std::size_t size) {
    return "v=" + std::string(size - 2, 'v');
}

// One request, and what becomes of it: the status of its one reply, and what the reply says.
struct Case {
    std::string request;
    int status;
    std::string_view says = "";
};

// A Transfer-Encoding other than a final lone chunked, which would leave the body's length unknown, is refused, and
// the body is never read as a request of its own (RFC 9112 6.1, 6.3); a Host missing or doubled in HTTP/1.1 is
// refused (RFC 9112 3.2); each limit is the one that docs/server.md gives, at its edge and one byte past it; a line
// that ends without CR is malformed. Each is one reply, and the connection is closed after a refusal.
TEST(Limits, EachRequestIsHeldToTheRfcsAndTheDocumentedLimits) {
    const Sandbox sandbox;
    Program server(sandbox);
    const std::string version = std::string(scripts::version);
    const std::string smuggled = "GET " + version + " HTTP/1.1\r\nHost: vandrel\r\n\r\n";
    const auto post = [&](std::string_view headers, std::string_view body) {
        return fmt::format("POST {} HTTP/1.1\r\nHost: vandrel\r\nConnection: close\r\n{}\r\n{}", version, headers,
                           body);
    };
    const std::string chunked = "Transfer-Encoding: chunked\r\n";
    const std::size_t head_limit = 64 * 1024, body_limit = 256 * 1024;
    const auto chunks = [](std::size_t body) { // 16 KiB each, and the rest
        std::string text;
        for (std::size_t left = body; left > 0;) {
            const std::size_t size = std::min<std::size_t>(left, 16 * 1024);
            text += fmt::format("{:x}\r\n{}\r\n", size, std::string(size, 'v'));
            left -= size;
        }
        text.replace(text.find("\r\n") + 2, 2, "v=");
        return text + "0\r\n\r\n";
    };

    const Case cases[]{
        {post("Transfer-Encoding: gzip\r\n", smuggled), 400, "Transfer-Encoding"},
        {post("Transfer-Encoding: identity\r\n", smuggled), 400},
        {post("Transfer-Encoding: xchunked\r\n", smuggled), 400},
        {post("Transfer-Encoding: chunked, chunked\r\n", "3\r\nv=1\r\n0\r\n\r\n" + smuggled), 400},
        {post("Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", "3\r\nv=1\r\n0\r\n\r\n" + smuggled), 400},
        {post("Transfer-Encoding: chunked, gzip\r\n", smuggled), 400},
        {post("Transfer-Encoding: gzip, chunked\r\n", "3\r\nv=1\r\n0\r\n\r\n"), 501, "no coding but chunked"},
        {post(chunked + "Content-Length: 3\r\n", "3\r\nv=1\r\n0\r\n\r\n"), 400},
        {"POST " + version + " HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nv=1\r\n0\r\n\r\n", 400},
        {"GET " + version + " HTTP/1.1\r\nConnection: close\r\n\r\n", 400, "Host"},
        {"GET " + version + " HTTP/1.1\r\nHost: a\r\nHost: b\r\nConnection: close\r\n\r\n", 400, "Host"},
        {"GET " + version + " HTTP/1.0\r\n\r\n", 200},
        {"GET " + version + " HTTP/1.1\nHost: vandrel\nConnection: close\n\n", 400, "without CR LF"},
        {"GET " + version + " HTTP/1.1\r\nHost: vandrel\nConnection: close\r\n\r\n", 400},
        {head_of(head_limit, "Connection: close\r\n"), 200},
        {head_of(head_limit + 1, "Connection: close\r\n"), 431},
        {post(chunked, chunk_of(head_limit) + "0\r\n\r\n"), 200},
        {post(chunked, chunk_of(head_limit + 1) + "0\r\n\r\n"), 400, "a chunk's head is over 64 KiB"},
        {post(chunked, "3\r\nv=1\r\n" + chunk_of(head_limit) + "0\r\n\r\n"), 200},
        {post(chunked, "3\r\nv=1\r\n" + chunk_of(head_limit + 1) + "0\r\n\r\n"), 400, "a chunk's head"},
        {post(chunked, "3\r\nv=1\r\n" + last_chunk_of(head_limit)), 200},
        {post(chunked, "3\r\nv=1\r\n" + last_chunk_of(head_limit + 1)), 400, "a chunk's head"},
        {post(fmt::format("Content-Length: {}\r\n", body_limit), body_of(body_limit)), 200},
        {post(fmt::format("Content-Length: {}\r\n", body_limit + 1), body_of(body_limit + 1)), 413},
        {post(chunked, chunks(body_limit)), 200},
        {post(chunked, chunks(body_limit + 1)), 413},
    };
    for (const auto& [request, status, says] : cases) {
        const std::string reply = exchange(server.port(), request);
        const std::string shown = request.substr(0, 120) + " (" + std::to_string(request.size()) + " bytes)";
        EXPECT_EQ(statuses_in(reply), std::vector{std::to_string(status)}) << shown << "\n" << reply;
        EXPECT_THAT(reply, HasSubstr(says)) << shown;
    }
    EXPECT_EQ(server.stop(SIGTERM), 0);
}

// "100 Continue" goes to a client of HTTP/1.1 that waits for it, and to no other.
TEST(Limits, OnlyHttp11HearsContinue) {
    const Sandbox sandbox;
    Program server(sandbox);
    for (const std::string_view version : {"1.0", "1.1"}) {
        const std::string reply =
            exchange(server.port(), fmt::format("POST {} HTTP/{}\r\nHost: vandrel\r\nConnection: close\r\n"
                                                "Expect: 100-continue\r\nContent-Length: 3\r\n\r\nv=1",
                                                scripts::version, version));
        EXPECT_EQ(reply.find("100 Continue") != std::string::npos, version == "1.1") << reply;
        EXPECT_THAT(reply, HasSubstr(" 200 OK\r\n"));
    }
}

// Twenty tries to make an account from one address, then that address waits, and says so in the log; others do not.
TEST(Limits, MakingAccountsIsHeldBackByAddress) {
    const Sandbox sandbox;
    Program server(sandbox);
    Client maker(server.url());
    maker.source_address = "127.0.0.9";
    for (int count = 0; count < 20; ++count) EXPECT_EQ(maker.create(fmt::format("Knight{}", count))["stat"], "success");
    EXPECT_EQ(maker.create("Knight20")["stat"], "fail");
    Client other(server.url());
    other.source_address = "127.0.0.10";
    EXPECT_EQ(other.create("Knight21")["stat"], "success");
    EXPECT_EQ(other.log_in("Knight20")["stat"], "fail") << "its account was made";
    EXPECT_EQ(server.stop(SIGTERM), 0);
    EXPECT_THAT(server.output(), HasSubstr("127.0.0.9 POST /duzivevor/scripts/app-createuser.php 200 held back"));
}

// The game writes no negative score, count or code.
TEST(Limits, ANegativeScoreIsRefused) {
    const Sandbox sandbox;
    Program server(sandbox);
    Client ann(server.url());
    ann.create("Ann");
    EXPECT_EQ(
        ann.save("Ann", 1, {{"challengedone", "1"}, {"challengescore", "-1"}, {"challengecode", "meadow"}}).status,
        400);
    EXPECT_EQ(ann.save("Ann", 1, {{"challengedone", "1"}, {"challengescore", "0"}, {"challengecode", "meadow"}}).status,
              200);
}

// A reply that the client reset before it had all of it is logged with "-", and why.
TEST(Limits, AReplyThatDidNotArriveIsLoggedAsSuch) {
    const Sandbox sandbox;
    sandbox.write("music/long.mp3", std::string(8 << 20, 'm'));
    std::mutex lines_lock;
    std::vector<std::string> lines;
    Service service({.world = load_world(sandbox / "world"), .music_folder = sandbox / "music"});
    {
        const HttpServer server(service, {.log = [&](std::string_view line) {
                                    const std::scoped_lock lock(lines_lock);
                                    lines.emplace_back(line);
                                }});
        const int socket = connect_from("127.0.0.1", server.port(), 4096);
        const std::string request = "GET " + scripts::music("long") + " HTTP/1.1\r\nHost: vandrel\r\n\r\n";
        ASSERT_EQ(send(socket, request.data(), request.size(), MSG_NOSIGNAL), std::ssize(request));
        char piece[1024];
        ASSERT_GT(recv(socket, piece, sizeof piece, 0), 0);
        const linger reset{1, 0};
        setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        close(socket);
        // However long the server takes to see it.
        for (bool logged = false; !logged; usleep(1000)) {
            const std::scoped_lock lock(lines_lock);
            logged = !lines.empty();
        }
    }
    EXPECT_THAT(lines, testing::ElementsAre(testing::StartsWith(
                           "127.0.0.1 GET /vandrel/music/long.mp3 - the reply did not reach the client: ")));
}

} // namespace
} // namespace vandrel::server
