#include "program.hpp"
#include "records/scripts.hpp"
#include "server/http_server.hpp"
#include "server/service.hpp"
#include "server/storage/sqlite.hpp"

#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gmock/gmock.h>
#include <list>
#include <map>
#include <mutex>
#include <openssl/ssl.h>
#include <poll.h>
#include <regex>
#include <sstream>
#include <sys/resource.h>
#include <thread>

namespace vandrel::server {
namespace {

using testing::HasSubstr;

// A connection that begins a request and never finishes it.
class Dawdler {
public:
    explicit Dawdler(int port) {
        const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        say("POST / HTTP/1.1\r\nSlow: ");
    }
    ~Dawdler() { close(socket_); }

    bool say(std::string_view text) const { return send(socket_, text.data(), text.size(), MSG_NOSIGNAL) > 0; }

private:
    int socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
};

// Sockets from one address that send nothing, each opened again as soon as the server lets it go.
class Flood {
public:
    Flood(int port, const char* source, std::size_t sockets)
        : thread_([=, this](std::stop_token stop) { run(stop, port, source, sockets); }) {}

    int dropped() const { return dropped_; }

private:
    void run(std::stop_token stop, int port, const char* source, std::size_t sockets) {
        std::vector<pollfd> open;
        while (!stop.stop_requested()) {
            while (open.size() < sockets) open.push_back({connect_from(source, port), POLLIN, 0});
            poll(open.data(), open.size(), 10);
            for (pollfd& socket : open) {
                if (socket.revents == 0) continue;
                close(std::exchange(socket.fd, -1));
                ++dropped_;
            }
            std::erase_if(open, [](const pollfd& socket) { return socket.fd < 0; });
        }
        for (const pollfd& socket : open) close(socket.fd);
    }

    std::atomic<int> dropped_ = 0;
    std::jthread thread_;
};

// A TLS client whose first message the test sends as it likes, and which then goes on over the socket itself.
class TlsClient {
public:
    // With `newest`, such as TLS1_2_VERSION, it speaks no later version.
    explicit TlsClient(int socket, int newest = 0) : socket_(socket), context_(context_of(newest)) {
        SSL_set_connect_state(tls_.get());
        SSL_set_bio(tls_.get(), BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
    }

    // The first message of its handshake.
    std::string hello() {
        SSL_do_handshake(tls_.get());
        char* bytes = nullptr;
        const long size = BIO_get_mem_data(SSL_get_wbio(tls_.get()), &bytes);
        return {bytes, static_cast<std::size_t>(size)};
    }
    // The rest of it, once the first message has gone.
    bool finish() {
        BIO* socket = BIO_new_socket(socket_, BIO_NOCLOSE);
        SSL_set_bio(tls_.get(), socket, socket);
        return SSL_do_handshake(tls_.get()) == 1;
    }
    int write(std::string_view bytes) { return SSL_write(tls_.get(), bytes.data(), static_cast<int>(bytes.size())); }
    std::string read() {
        char piece[4096];
        const int size = SSL_read(tls_.get(), piece, sizeof piece);
        return std::string(piece, static_cast<std::size_t>(std::max(size, 0)));
    }

private:
    // One for each version, shared by the clients, as making one takes longer than a handshake.
    static std::shared_ptr<SSL_CTX> context_of(int newest) {
        static std::mutex mutex;
        static std::map<int, std::shared_ptr<SSL_CTX>> contexts;
        const std::scoped_lock lock(mutex);
        auto& context = contexts[newest];
        if (!context) {
            context.reset(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
            SSL_CTX_set_max_proto_version(context.get(), newest);
        }
        return context;
    }

    int socket_;
    std::shared_ptr<SSL_CTX> context_;
    std::unique_ptr<SSL, void (*)(SSL*)> tls_{SSL_new(context_.get()), SSL_free};
};

// A certificate for 127.0.0.1 and its key, in the sandbox.
std::pair<std::string, std::string> certificate_in(const Sandbox& sandbox) {
    const std::string certificate = sandbox / "cert.pem", key = sandbox / "key.pem";
    const auto command =
        fmt::format("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test "
                    "-addext subjectAltName=IP:127.0.0.1 -out '{}' -keyout '{}' 2>/dev/null",
                    certificate, key);
    EXPECT_EQ(std::system(command.c_str()), 0);
    return {certificate, key};
}

// Reads one reply, or nothing when the server hangs up.
std::string read_reply(int socket) {
    const timeval patience{60, 0}; // only so that a fault ends the test; no verdict waits for it
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    char piece[4096];
    const ssize_t size = recv(socket, piece, sizeof piece, 0);
    return std::string(piece, static_cast<std::size_t>(std::max<ssize_t>(size, 0)));
}

// Room for a few thousand sockets in this process.
void open_files_for_a_crowd() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
    setrlimit(RLIMIT_NOFILE, &files);
}

void expect_no_start(const Sandbox& sandbox, const std::vector<std::string>& flags, const std::string& reason) {
    Program server(sandbox, flags);
    const std::string output = server.output();
    EXPECT_GT(server.stop(SIGKILL), 0);
    EXPECT_THAT(output, HasSubstr(reason));
    EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
}

TEST(Running, EveryAcknowledgedSaveSurvivesAKill) {
    const Sandbox sandbox;
    Program server(sandbox);
    std::array<std::atomic<int>, 8> acknowledged{};
    std::atomic<std::size_t> saving = acknowledged.size();
    {
        std::vector<std::jthread> players;
        for (std::size_t player = 0; player < acknowledged.size(); ++player) {
            const std::string name = std::to_string(player);
            Client client(server.url());
            client.create(name);
            players.emplace_back([&saves = acknowledged[player], &saving, name, client = std::move(client)]() mutable {
                while (client.save(name, saves + 1)["stat"] == "1") ++saves;
                --saving;
            });
        }
        // However long that takes; a save that fails ends its player.
        while (acknowledged.back() < 25 && saving == acknowledged.size()) usleep(5000);
        server.stop(SIGKILL);
    }
    ASSERT_GE(acknowledged.back(), 25);

    const Program again(sandbox);
    for (std::size_t player = 0; player < acknowledged.size(); ++player) {
        EXPECT_THAT(Client(again.url()).log_in(std::to_string(player))["unlockedlevel"],
                    testing::AnyOf(progress_record(acknowledged[player]), progress_record(acknowledged[player] + 1)));
    }
}

TEST(Running, ASaveThatCannotBeWrittenFailsAndLaterOnesWork) {
    const Sandbox sandbox;
    const Program server(sandbox);
    const auto limit_files = [&](rlim_t bytes) {
        const rlimit limit{bytes, RLIM_INFINITY};
        ASSERT_EQ(prlimit(server.pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
    };
    Client ann(server.url());
    ann.create("Ann");
    ann.save("Ann", 1);

    limit_files(file_size(sandbox / "data/vandrel.db-wal"));
    EXPECT_EQ(ann.save("Ann", 2).status, 503);
    limit_files(RLIM_INFINITY);
    EXPECT_EQ(ann.log_in("Ann")["unlockedlevel"], progress_record(1));
    EXPECT_EQ(ann.save("Ann", 3)["stat"], "1");
}

TEST(Running, AnUnusableDatabaseIsLeftAsItIs) {
    const Sandbox sandbox;
    {
        Program server(sandbox);
        Client ann(server.url());
        ann.create("Ann");
        ann.save("Ann", 1);
        server.stop(SIGTERM);
    }
    const std::string sound = sandbox.read("data/vandrel.db");
    const auto changed = [&](Sql change) {
        sandbox.write("data/vandrel.db", sound);
        Connection(sandbox / "data/vandrel.db", Connection::Access::write).run_script(change);
        return sandbox.read("data/vandrel.db");
    };
    const std::string newer = changed("PRAGMA user_version = 2");
    // Only a check of every index against its table finds one that misses rows.
    const std::string unindexed = changed(
        "DROP INDEX scores_by_rank; CREATE INDEX scores_by_rank ON scores (list, score DESC, account) WHERE 0;"
        "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE INDEX scores_by_rank ON scores (list, "
        "score DESC, account)' WHERE name = 'scores_by_rank'");

    for (const auto& [bytes, reason] : {std::pair{newer, "newer version"},
                                        {unindexed, "vandrel.db: it is damaged"},
                                        {std::string(sound).replace(8192, 4096, 4096, 'x'), "vandrel.db"},
                                        {sound.substr(0, 10'000), "vandrel.db"},
                                        {"Dear diary,", "not a database"}}) {
        sandbox.write("data/vandrel.db", bytes);
        expect_no_start(sandbox, {}, reason);
        EXPECT_TRUE(sandbox.read("data/vandrel.db") == bytes) << reason;
        for (const auto* beside : {"data/vandrel.db-wal", "data/vandrel.db-shm"}) {
            EXPECT_FALSE(std::filesystem::exists(sandbox / beside)) << reason << ": " << beside;
        }
    }
}

TEST(Running, ABadStartIsOneClearLine) {
    const Sandbox sandbox;
    const Program first(sandbox);
    const std::string not_pem = sandbox / "world/world.toml";
    expect_no_start(sandbox, {"--listen", fmt::format("127.0.0.1:{}", first.port())}, "in use");
    expect_no_start(sandbox, {"--listen", "127.0.0.1:70000"}, "HOST:PORT");
    expect_no_start(sandbox, {"--now", "2026-02-30T12:00:00Z"}, "--now");
    expect_no_start(sandbox, {"--wrold"}, "--wrold");
    expect_no_start(sandbox, {"--cert", "missing.pem"}, "--key");
    expect_no_start(sandbox, {"--cert", "missing.pem", "--key", not_pem}, "cannot read missing.pem");
    expect_no_start(sandbox, {"--cert", not_pem, "--key", not_pem}, "PEM");
}

TEST(Running, HttpsMarksItsCookieSecure) {
    const Sandbox sandbox;
    const auto [certificate, key] = certificate_in(sandbox);
    Program server(sandbox, {"--cert", certificate, "--key", key});
    ASSERT_THAT(server.url(), testing::StartsWith("https://"));
    Client ann(server.url());
    ann.trusted_certificate = certificate;
    EXPECT_THAT(ann.create("Ann").headers, HasSubstr("; Secure"));
    EXPECT_EQ(ann.save("Ann", 1)["stat"], "1");

    // The client would speak TLS 1.0 and 1.1 too, with the weakest ciphers.
    const auto handshake = [&](std::string_view version) {
        const auto command = fmt::format("openssl s_client -{} -cipher DEFAULT@SECLEVEL=0 -connect 127.0.0.1:{} "
                                         "</dev/null >/dev/null 2>&1",
                                         version, server.port());
        return std::system(command.c_str()) == 0;
    };
    EXPECT_TRUE(handshake("tls1_2"));
    EXPECT_TRUE(handshake("tls1_3"));
    EXPECT_FALSE(handshake("tls1_1"));
    EXPECT_FALSE(handshake("tls1"));
    EXPECT_EQ(server.stop(SIGTERM), 0);
    // Each refused handshake has its line.
    std::istringstream log(server.output());
    int refused = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.ends_with(" 127.0.0.1 - - - the TLS handshake failed: unsupported protocol (SSL routines)")) ++refused;
    }
    EXPECT_EQ(refused, 2) << server.output();
}

// Far more lines than the pipe and the log's queue hold together, on eight kept connections, while nobody reads the
// output: each is answered all the same, the lines that the queue could not take are counted once the output is read
// again, and the server stops.
TEST(Running, AnOutputThatNobodyReadsHoldsUpNothing) {
    const Sandbox sandbox;
    Program server(sandbox, {}, "", 0, true);
    std::atomic<int> answered = 0;
    {
        std::vector<std::jthread> players;
        for (int player = 0; player < 8; ++player) {
            players.emplace_back([&] {
                Client client(server.url());
                for (int count = 0; count < 1500 && client.get(scripts::version).status == 200; ++count) ++answered;
            });
        }
    }
    ASSERT_EQ(answered, 12'000);
    EXPECT_THAT(server.read_output_until("lines of the log were lost"), HasSubstr("lines of the log were lost"));
    EXPECT_EQ(server.stop(SIGTERM), 0);
}

std::string form_request(std::string_view path, const Form& variables, std::string_view headers = "") {
    const std::string body = variables.encode();
    return fmt::format("POST {} HTTP/1.1\r\nHost: vandrel\r\nConnection: close\r\n{}Content-Length: {}\r\n\r\n{}", path,
                       headers, body.size(), body);
}

int count_sessions(const Sandbox& sandbox) {
    Connection database(sandbox / "data/vandrel.db", Connection::Access::read);
    return std::stoi(database.text("SELECT count(*) FROM sessions").value_or("0"));
}

// 400 logins, each a hash, on connections of their own from 40 addresses, and the stop comes once the first is
// answered: the logins that wait for a worker are dropped, their connections closed, and none that was acknowledged is
// lost. Each login that runs begins a session. The output is never read.
TEST(Running, AStopDropsTheScriptsThatWait) {
    open_files_for_a_crowd();
    const Sandbox sandbox;
    Program server(sandbox, {}, "", 0, true);
    ASSERT_EQ(Client(server.url()).create("Ann")["stat"], "success");
    const std::string login = form_request(scripts::login, {{"usertest", "Ann"}, {"passtest", "open sesame"}});
    std::vector<pollfd> sockets;
    for (int count = 0; count < 400; ++count) {
        sockets.push_back({connect_from(fmt::format("127.0.5.{}", 1 + count % 40).c_str(), server.port()), POLLIN, 0});
        ASSERT_EQ(send(sockets.back().fd, login.data(), login.size(), MSG_NOSIGNAL), std::ssize(login));
    }
    ASSERT_GT(poll(sockets.data(), sockets.size(), -1), 0);
    EXPECT_EQ(server.stop(SIGTERM), 0);

    int acknowledged = 0;
    for (const pollfd& socket : sockets) {
        std::string reply;
        char piece[4096];
        for (ssize_t size; (size = recv(socket.fd, piece, sizeof piece, 0)) > 0;) reply.append(piece, size);
        acknowledged += reply.find("stat=success") != std::string::npos;
        close(socket.fd);
    }
    const int sessions = count_sessions(sandbox);
    EXPECT_GE(sessions, acknowledged + 1) << "an acknowledged login was lost";
    EXPECT_LT(sessions, 100) << "the queued logins were run before the stop";
}

// 100 connections from one address whose requests are arriving, as the server's "100 Continue" shows, and a 101st
// that sends a whole request to create an account: it is turned away, and its request is never read.
TEST(Running, ANewcomerThatIsTurnedAwayHasNothingRun) {
    const Sandbox sandbox;
    Program server(sandbox);
    const std::string begun = fmt::format("POST {} HTTP/1.1\r\nHost: vandrel\r\nExpect: 100-continue\r\n"
                                          "Content-Length: 10\r\n\r\n",
                                          scripts::version);
    std::vector<int> arriving;
    for (int count = 0; count < 100; ++count) {
        arriving.push_back(connect_from("127.0.0.1", server.port()));
        ASSERT_EQ(send(arriving.back(), begun.data(), begun.size(), MSG_NOSIGNAL), std::ssize(begun));
        ASSERT_THAT(read_reply(arriving.back()), testing::StartsWith("HTTP/1.1 100 "));
    }
    const std::string create =
        form_request(scripts::create_user, {{"usertest", "Zed"}, {"passtest", "open sesame"}, {"currentapp", "ostra"}});
    EXPECT_THAT(exchange(server.port(), create), testing::Not(HasSubstr("HTTP/1.1")));
    for (const int socket : arriving) close(socket);

    Client zed(server.url());
    zed.source_address = "127.0.0.2";
    EXPECT_EQ(zed.log_in("Zed")["stat"], "fail") << "its account was made";
    EXPECT_EQ(server.stop(SIGTERM), 0);
    EXPECT_THAT(server.output(), HasSubstr(" 127.0.0.1 - - - turned away")) << server.output();
    EXPECT_THAT(server.output(), testing::Not(HasSubstr("POST /duzivevor/scripts/app-createuser.php 200")));
}

double resident_kib(pid_t pid) {
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6));
    }
    return 0;
}

std::ptrdiff_t open_files(pid_t pid) {
    return std::distance(std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", pid)),
                         std::filesystem::directory_iterator());
}

// 1,000 connections from 20 addresses, each posting a body of 250 KiB as fast as the server takes it: the server
// reads no more bodies at once than its budget holds, answers each, and its resident memory stays under 128 MiB.
TEST(Running, BodiesWaitForRoomInTheBudget) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's own memory hides the server's";
#endif
    open_files_for_a_crowd();
    const Sandbox sandbox;
    Program server(sandbox);
    constexpr std::size_t body = 250 * 1024;
    const std::string head = fmt::format("POST {} HTTP/1.1\r\nHost: vandrel\r\nConnection: close\r\n"
                                         "Content-Length: {}\r\n\r\nv=",
                                         scripts::version, body);
    const std::string bodies(64 * 1024, 'v');
    struct Poster {
        pollfd socket;
        std::size_t sent = 0; // of the head and the body
        std::string reply;
    };
    std::vector<Poster> posters;
    for (int count = 0; count < 1000; ++count) {
        const int socket = connect_from(fmt::format("127.0.6.{}", 1 + count % 20).c_str(), server.port());
        fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
        posters.push_back({{socket, POLLOUT, 0}});
    }
    const double before = resident_kib(server.pid());
    double most = before;
    for (std::size_t answered = 0; answered < posters.size();) {
        std::vector<pollfd> sockets;
        for (const Poster& poster : posters) sockets.push_back(poster.socket);
        ASSERT_GT(poll(sockets.data(), sockets.size(), -1), 0);
        for (std::size_t at = 0; at < posters.size(); ++at) {
            Poster& poster = posters[at];
            if (sockets[at].revents & POLLOUT) {
                const std::size_t total = head.size() + body - 2;
                const std::string_view next = poster.sent < head.size()
                                                  ? std::string_view(head).substr(poster.sent)
                                                  : std::string_view(bodies).substr(0, total - poster.sent);
                const ssize_t size = send(poster.socket.fd, next.data(), next.size(), MSG_NOSIGNAL);
                if (size > 0) poster.sent += static_cast<std::size_t>(size);
                if (poster.sent == total || (size < 0 && errno != EAGAIN)) poster.socket.events = POLLIN;
            } else if (sockets[at].revents & (POLLIN | POLLHUP | POLLERR)) {
                char piece[4096];
                const ssize_t size = recv(poster.socket.fd, piece, sizeof piece, 0);
                if (size > 0) {
                    poster.reply.append(piece, static_cast<std::size_t>(size));
                } else {
                    close(poster.socket.fd);
                    poster.socket = {-1, 0, 0};
                    ++answered;
                }
            }
        }
        most = std::max(most, resident_kib(server.pid()));
    }
    EXPECT_EQ(
        std::ranges::count_if(posters, [](const Poster& poster) { return poster.reply.starts_with("HTTP/1.1 200 "); }),
        1000);
    EXPECT_LT(most, 128 * 1024) << "from " << before << " KiB";
    std::cerr << "resident memory from " << before / 1024 << " MiB to at most " << most / 1024 << " MiB\n";
}

// A kept connection, plain or over TLS, that asks for the version.
class Kept {
public:
    Kept(const std::string& source, int port, int tls_version)
        : socket_(connect_from(source, port)),
          tls_(tls_version == 0 ? nullptr : std::make_unique<TlsClient>(socket_, tls_version)) {}
    Kept(const Kept&) = delete;
    ~Kept() { close(socket_); }

    // The reply's first bytes, or nothing when the server has hung up.
    std::string ask() {
        const std::string request = fmt::format("GET {} HTTP/1.1\r\nHost: vandrel\r\nUser-Agent: {}\r\n\r\n",
                                                scripts::version, std::string(2000, 'v'));
        if (!tls_) {
            send(socket_, request.data(), request.size(), MSG_NOSIGNAL);
            return read_reply(socket_);
        }
        if (!handshaken_ && !(handshaken_ = tls_->finish())) return "";
        tls_->write(request);
        return tls_->read();
    }

private:
    int socket_;
    std::unique_ptr<TlsClient> tls_;
    bool handshaken_ = false;
};

// 400 kept connections from 20 addresses, each answered once and then idle, hold no buffer, parser or body: what is
// left is the connection's state, 1.4 KiB, and over TLS OpenSSL's (its connection object alone takes 7.5 KiB, and a
// TLS 1.3 handshake leaves 19 KiB in all, TLS 1.2 14.4). A buffer kept while idle would add 4 to 16 KiB, and a parser
// kept the fields of its head, 2 KiB here. Each is asked again at the end, so that none had been let go when the
// memory was read.
TEST(Running, AnIdleConnectionHoldsNoBuffer) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's own memory hides the server's";
#endif
    open_files_for_a_crowd();
    std::signal(SIGPIPE, SIG_IGN); // a connection let go fails its check, rather than ending the test
    const Sandbox sandbox;
    const auto [certificate, key] = certificate_in(sandbox);
    const struct {
        const char* name;
        int tls_version; // 0: plain
        double most_kib; // each
    } cases[] = {{"plain", 0, 3}, {"TLS 1.3", TLS1_3_VERSION, 22}, {"TLS 1.2", TLS1_2_VERSION, 17}};
    for (const auto& [name, tls_version, most_kib] : cases) {
        SCOPED_TRACE(name);
        Program server(sandbox, tls_version == 0 ? std::vector<std::string>{}
                                                 : std::vector<std::string>{"--cert", certificate, "--key", key});
        std::list<Kept> kept;
        const auto open = [&](int count) {
            Kept& one = kept.emplace_back(fmt::format("127.0.7.{}", 1 + count % 20), server.port(), tls_version);
            EXPECT_THAT(one.ask(), testing::StartsWith("HTTP/1.1 200 "));
        };
        for (int count = 0; count < 20; ++count) open(count); // so that what the server makes once is made
        const double before = resident_kib(server.pid());
        const auto files_before = open_files(server.pid());
        for (int count = 0; count < 400; ++count) open(count);
        const double each = (resident_kib(server.pid()) - before) / 400;
        EXPECT_LT(each, most_kib) << "KiB each";
        std::cerr << name << ": " << each << " KiB each\n";
        EXPECT_EQ(std::ranges::count_if(kept, [](Kept& one) { return one.ask().starts_with("HTTP/1.1 200 "); }),
                  std::ssize(kept));

        // Once they have all gone, most of what they held goes back: over TLS, where each holds enough to show it,
        // 2 to 3.6 KiB of each connection's stays, as OpenSSL's versions differ, against 5 to 6 KiB while Asio's
        // records of the sockets lay among the connections' pages and the last of them went untrimmed.
        const double held = resident_kib(server.pid()) - before;
        kept.clear();
        while (open_files(server.pid()) > files_before - 20) usleep(1000);
        const double stays = resident_kib(server.pid()) - before;
        if (tls_version != 0) {
            EXPECT_LT(stays / 400, 4.5) << "KiB of each stay, of " << held << " KiB held";
        }
        std::cerr << name << ": " << stays << " KiB of " << held << " stay\n";
    }
}

// 1,250 sockets from five addresses against room for about 400 (what 1,000 open files leave) and 100 from each
// address, once each address has made way at least once.
std::list<Flood> flood(int port) {
    std::list<Flood> floods;
    for (const char* source : {"127.0.0.1", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"}) {
        floods.emplace_back(port, source, 250);
    }
    const auto all_shed = [&] {
        return std::ranges::all_of(floods, [](const Flood& flood) { return flood.dropped() > 0; });
    };
    while (!all_shed()) usleep(10'000); // however long that takes
    return floods;
}

// A byte each time that the crowded address has made way for `drops` more.
void trickle(int socket, std::string_view bytes, const Flood& crowded, int drops) {
    for (const char byte : bytes) {
        ASSERT_EQ(send(socket, &byte, 1, MSG_NOSIGNAL), 1);
        for (const int dropped = crowded.dropped(); crowded.dropped() < dropped + drops;) usleep(1000);
    }
}

// Against such a flood, those from the busiest addresses that have sent nothing make way. An upload from one of them
// goes on at its pace, as does a first line that trickles in from one of them, and a newcomer from elsewhere is let in.
TEST(Running, AFloodOfSilentSocketsCutsOffNoUpload) {
    open_files_for_a_crowd();

    const Sandbox sandbox;
    Program server(sandbox, {}, "", 1000);
    Client ann(server.url());
    ann.source_address = "127.0.0.3";
    ASSERT_EQ(ann.create("Ann")["stat"], "success");
    {
        const std::list<Flood> floods = flood(server.port());
        // A byte of its first line each time that its address has made way for 20 more.
        const std::string line = "GET " + std::string(scripts::version) + " HTTP/1.1\r\n";
        const int trickler = connect_from("127.0.0.3", server.port());
        trickle(trickler, line, *std::next(floods.begin()), 20);
        const std::string_view rest = "Host: vandrel\r\n\r\n";
        ASSERT_EQ(send(trickler, rest.data(), rest.size(), MSG_NOSIGNAL), std::ssize(rest));
        EXPECT_THAT(read_reply(trickler), testing::StartsWith("HTTP/1.1 200 "));
        close(trickler);

        ann.bytes_per_second = 100'000;
        EXPECT_EQ(ann.save("Ann", 5, {{"padding", std::string(100'000, 'p')}})["stat"], "1");
        Client newcomer(server.url());
        newcomer.source_address = "127.0.0.7";
        EXPECT_EQ(newcomer.get(scripts::version).status, 200);
    }
    ann.bytes_per_second = 0;
    EXPECT_EQ(ann.log_in("Ann")["unlockedlevel"], progress_record(5));
    EXPECT_EQ(server.stop(SIGTERM), 0);
}

// The same for a TLS handshake that trickles in: from its first byte, its request is arriving.
TEST(Running, AFloodOfSilentSocketsCutsOffNoHandshake) {
    open_files_for_a_crowd();

    const Sandbox sandbox;
    const auto [certificate, key] = certificate_in(sandbox);
    Program server(sandbox, {"--cert", certificate, "--key", key}, "", 1000);
    const std::list<Flood> floods = flood(server.port());
    const int trickler = connect_from("127.0.0.3", server.port());
    TlsClient client(trickler);
    trickle(trickler, client.hello(), *std::next(floods.begin()), 3);
    ASSERT_TRUE(client.finish());
    client.write(fmt::format("GET {} HTTP/1.1\r\nHost: vandrel\r\n\r\n", scripts::version));
    EXPECT_THAT(client.read(), testing::StartsWith("HTTP/1.1 200 "));
    close(trickler);
    EXPECT_EQ(server.stop(SIGTERM), 0);
}

TEST(Running, SlowConnectionsStarveNobody) {
    const Sandbox sandbox;
    Program server(sandbox);
    std::list<Dawdler> crowd;
    for (int count = 0; count < 950; ++count) crowd.emplace_back(server.port());
    Client elsewhere(server.url());
    elsewhere.source_address = "127.0.0.2";
    EXPECT_EQ(elsewhere.get(scripts::version).status, 200);
    EXPECT_EQ(server.stop(SIGTERM), 0);
}

// Half of them in the middle of a request, from twenty addresses.
TEST(Running, StopsWithThousandsOfConnectionsOpen) {
    open_files_for_a_crowd();

    const Sandbox sandbox;
    Program server(sandbox);
    std::vector<int> sockets;
    for (int count = 0; count < 2000; ++count) {
        sockets.push_back(connect_from(fmt::format("127.0.1.{}", 1 + count % 20).c_str(), server.port()));
        if (count % 2) send(sockets.back(), "POST / HTTP/1.1\r\nSlow: ", 23, MSG_NOSIGNAL);
    }
    Client ann(server.url());
    ann.source_address = "127.0.2.1";
    EXPECT_EQ(ann.get(scripts::version).status, 200);
    EXPECT_EQ(server.stop(SIGTERM), 0);
    for (const int socket : sockets) close(socket);
}

// What reaches no script, down to a first line that is no request at all, is answered with one short reply and
// logged in one line like the rest.
TEST(Running, EveryRequestIsLoggedInOneLine) {
    const Sandbox sandbox;
    Program server(sandbox);
    const std::string version = std::string(scripts::version) + " HTTP/1.1\r\nHost: vandrel\r\nConnection: close\r\n";
    struct Refused {
        std::string request;
        int status;
        std::string_view says = "";
    };
    const Refused refused[]{
        {"GET " + version + "Big: " + std::string(150'000, 'b') + "\r\n\r\n", 431, "the head is over 64 KiB"},
        {"POST " + version + "Content-Length: 12abc\r\n\r\n", 400},
        {"GET /" + std::string(150'000, 'p') + " HTTP/1.1\r\nHost: vandrel\r\n\r\n", 414},
        {"POST " + version + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {"POST " + version + "Transfer-Encoding: chunked\r\n\r\n1;" + std::string(150'000, 'x') + "\r\n", 400,
         "a chunk's head is over 64 KiB"},
        {"GET " + std::string(scripts::version) + " HTTP/2.0\r\n\r\n", 505},
        {"POST " + version + "Content-Length: 99999999999\r\n\r\n", 413},
        {"Hello there\r\n\r\n", 400},
        {std::string("\x16\x03\x01\x00\xa5\x01\x00\x00\xa1\x03\x03\r\n\r\n", 15), 400}, // TLS on the plain port
    };
    for (const auto& [request, status, says] : refused) {
        const std::string reply = exchange(server.port(), request);
        EXPECT_THAT(reply, testing::StartsWith(fmt::format("HTTP/1.1 {} ", status))) << request.substr(0, 60);
        EXPECT_THAT(reply, HasSubstr(says));
        EXPECT_EQ(reply.find("HTTP/1.1 ", 1), std::string::npos) << "one status line alone: " << reply;
    }

    // As much as a sound request may bring: 200 variables in its address, 200 cookies and 100 header lines, or a body
    // of 250 KB.
    std::string variables = "?v=0", cookies = "c0=0", lines;
    for (int more = 1; more < 200; ++more) {
        variables += fmt::format("&v{0}={0}", more);
        cookies += fmt::format("; c{0}={0}", more);
    }
    for (int line = 0; line < 96; ++line) lines += fmt::format("Line-{}: {}\r\n", line, std::string(40, 'l'));
    const auto create = [&](const std::string& query, const std::string& headers, const std::string& name,
                            std::size_t padding) {
        const std::string body = "usertest=" + name + "&passtest=open+sesame&padding=" + std::string(padding, 'p');
        return exchange(server.port(), fmt::format("POST {}{} HTTP/1.1\r\nHost: vandrel\r\nConnection: close\r\n{}"
                                                   "Content-Length: {}\r\n\r\n{}",
                                                   scripts::create_user, query, headers, body.size(), body));
    };
    for (const std::string& reply : {create(variables, "Cookie: " + cookies + "\r\n", "Ann", 0),
                                     create("", lines, "Bob", 0), create("", "", "Cid", 250'000)}) {
        EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 200 "));
        EXPECT_THAT(reply, HasSubstr("stat=success"));
    }

    // A request whose client goes before it is whole.
    {
        const Dawdler dawdler(server.port());
        dawdler.say("z");
    }
    while (server.output().find(" - the client went before it was whole") == std::string::npos) usleep(1000);
    EXPECT_EQ(server.stop(SIGTERM), 0);

    std::map<std::string, int> expected{{"200", 3}, {"-", 1}}, logged;
    for (const auto& [request, status, says] : refused) ++expected[std::to_string(status)];
    std::istringstream log(server.output());
    const std::regex request_line(R"(\S+ 127\.0\.0\.1 ([A-Z]+|-) (/\S{0,199}|-) (\d{3}|-)( [^ ].*)?)");
    for (std::string line; std::getline(log, line);) {
        if (std::smatch match; std::regex_match(line, match, request_line)) ++logged[match[3]];
    }
    EXPECT_EQ(logged, expected) << server.output();
}

// Refusals that come together from many addresses are each logged under the address that sent them.
TEST(Running, ARefusalIsLoggedUnderItsOwnAddress) {
    const Sandbox sandbox;
    Program server(sandbox);
    {
        std::vector<std::jthread> senders;
        for (int address = 1; address <= 8; ++address) {
            senders.emplace_back([&, source = fmt::format("127.0.3.{}", address)] {
                const std::string request =
                    fmt::format("GET /from/{} HTTP/1.1\r\nBig: {}\r\n\r\n", source, std::string(70'000, 'b'));
                for (int count = 0; count < 25; ++count) {
                    EXPECT_THAT(exchange(server.port(), request, source), testing::StartsWith("HTTP/1.1 431 "));
                }
            });
        }
    }
    EXPECT_EQ(server.stop(SIGTERM), 0);

    std::istringstream log(server.output());
    const std::regex refusal(R"(\S+ (\S+) GET /from/(\S+) 431 .*)");
    int refusals = 0;
    for (std::string line; std::getline(log, line);) {
        if (std::smatch match; std::regex_match(line, match, refusal)) {
            ++refusals;
            EXPECT_EQ(match[1], match[2]) << line;
        }
    }
    EXPECT_EQ(refusals, 200) << server.output();
}

// A clock for the server that moves only when the test moves it.
class HandClock {
public:
    using time_point = std::chrono::steady_clock::time_point;

    time_point now() const { return start_ + moved_.load(); }
    void move(std::chrono::milliseconds time) { moved_ = moved_.load() + time; }
    std::function<time_point()> reader() const {
        return [this] { return now(); };
    }

private:
    const time_point start_ = std::chrono::steady_clock::now();
    std::atomic<std::chrono::steady_clock::duration> moved_{};
};

// Each request has its time from its first line, and the first one on a connection from the connection's start; time
// spent idle between requests is counted against the idle connection, not against the next request. The clock moves
// once the server has seen the head, which it shows with its "100 Continue".
TEST(Running, EachRequestHasItsTime) {
    using std::chrono::milliseconds;
    HandClock clock;
    std::vector<std::string> lines;
    std::mutex lines_lock;
    Service service({.world = load_world(Sandbox() / "world")});
    auto server = std::make_unique<HttpServer>(service, HttpOptions{.log =
                                                                        [&](std::string_view line) {
                                                                            const std::scoped_lock lock(lines_lock);
                                                                            lines.emplace_back(line);
                                                                        },
                                                                    .patience = milliseconds(2000),
                                                                    .clock = clock.reader()});
    const int port = server->port();
    const auto pass = [&](milliseconds time) {
        clock.move(time);
        server->look_at_the_time();
    };
    const auto say = [](int socket, std::string_view text) {
        return send(socket, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    };
    const auto hung_up = [](int socket) {
        pollfd end{socket, POLLIN, 0};
        char byte = 0;
        return poll(&end, 1, 0) == 1 && recv(socket, &byte, 1, MSG_PEEK) == 0;
    };
    const std::string head = std::string(scripts::version) + " HTTP/1.1\r\nHost: vandrel\r\n";
    const std::string body = "v=0123456789abcdef";
    const std::string post =
        "POST " + head + fmt::format("Expect: 100-continue\r\nContent-Length: {}\r\n\r\n", body.size());

    const int kept = connect_from("127.0.0.1", port);
    ASSERT_TRUE(say(kept, "GET " + head + "\r\n"));
    ASSERT_THAT(read_reply(kept), testing::StartsWith("HTTP/1.1 200 "));
    pass(milliseconds(1500));
    ASSERT_TRUE(say(kept, post));
    ASSERT_THAT(read_reply(kept), testing::StartsWith("HTTP/1.1 100 "));
    for (const char c : body) {
        pass(milliseconds(100));
        ASSERT_TRUE(say(kept, std::string(1, c)));
    }
    EXPECT_THAT(read_reply(kept), testing::StartsWith("HTTP/1.1 200 "));
    // The reply is read before the server has marked the request done, at times; a connection that is never hung up
    // on keeps the test going until its time limit.
    for (pass(milliseconds(2001)); !hung_up(kept); pass(milliseconds(2001))) usleep(20'000);

    const int trickling = connect_from("127.0.0.1", port);
    ASSERT_TRUE(say(trickling, post));
    ASSERT_THAT(read_reply(trickling), testing::StartsWith("HTTP/1.1 100 "));
    for (int byte = 0; byte < 15; ++byte) {
        pass(milliseconds(100));
        ASSERT_TRUE(say(trickling, "v"));
    }
    EXPECT_FALSE(hung_up(trickling));
    pass(milliseconds(600));
    EXPECT_TRUE(hung_up(trickling)) << "a request outstayed its time";

    // A first line that never ends.
    const int dawdling = connect_from("127.0.0.1", port);
    ASSERT_TRUE(say(dawdling, "GET /"));
    for (pass(milliseconds(2001)); !hung_up(dawdling); pass(milliseconds(2001))) usleep(20'000);
    close(kept);
    close(trickling);
    close(dawdling);

    server.reset();
    EXPECT_THAT(lines, testing::Contains(testing::EndsWith(" - it did not come whole in its time")));
    EXPECT_THAT(lines, testing::Contains("127.0.0.1 - - - no request came whole in its time"));
    const int late = connect_from("127.0.0.1", port);
    EXPECT_FALSE(say(late, "GET " + head + "\r\n")) << "the server still listens";
    close(late);
}

// However long its request was given, a reply that is begun has 30 seconds to make progress: a client that pipelines
// requests and reads none of the replies is hung up on 30 seconds (moved) after the reply that cannot go out began.
// Over TLS each short reply goes out in one piece, so the one that cannot go out is stuck at its first. The server
// closes the connection with requests unread, so the client sees it at once.
TEST(Running, AReplyThatIsNotReadIsGivenUp) {
    using std::chrono::seconds;
    HandClock clock;
    std::atomic<HandClock::time_point> began{}; // when the latest reply had gone, on the clock; not one cut short
    std::atomic<int> replies = 0;
    const Sandbox sandbox;
    const auto [certificate, key] = certificate_in(sandbox);
    Service service({.world = load_world(sandbox / "world")});
    HttpServer server(service, HttpOptions{.certificate = certificate,
                                           .key = key,
                                           .log =
                                               [&](std::string_view line) {
                                                   if (!line.ends_with(" 200")) return;
                                                   began = clock.now();
                                                   ++replies;
                                               },
                                           .patience = std::chrono::hours(1),
                                           .clock = clock.reader()});

    const int reader = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int small = 4096;
    setsockopt(reader, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(server.port())), {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(connect(reader, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    TlsClient client(reader);
    const std::string hello = client.hello();
    ASSERT_EQ(send(reader, hello.data(), hello.size(), MSG_NOSIGNAL), static_cast<ssize_t>(hello.size()));
    ASSERT_TRUE(client.finish());
    fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) | O_NONBLOCK);
    std::string requests;
    for (int count = 0; count < 1000; ++count) {
        requests += fmt::format("GET {} HTTP/1.1\r\nHost: vandrel\r\n\r\n", scripts::version);
    }
    const auto hung_up = [&] {
        pollfd end{reader, POLLIN, 0};
        return poll(&end, 1, 0) == 1 && (end.revents & (POLLERR | POLLHUP)) != 0;
    };
    // As many requests as go each time. The clock moves a second only when no reply has gone since it last moved, so
    // that it waits for the server's state, until the server hangs up or 90 seconds (moved) have passed since the
    // last reply went.
    began = clock.now();
    for (int seen = -1; !hung_up() && clock.now() - began.load() < seconds(90);) {
        client.write(requests);
        if (replies == seen) {
            clock.move(seconds(1));
            server.look_at_the_time();
        } else {
            seen = replies;
            usleep(1000);
        }
    }
    EXPECT_TRUE(hung_up());
    const auto waited = clock.now() - began.load();
    EXPECT_GE(waited, seconds(30));
    EXPECT_LT(waited, seconds(90)) << "a reply was given its request's three minutes";
    close(reader);
}

TEST(Running, FilesComeOnlyFromTheirFolders) {
    const Sandbox sandbox;
    for (const auto name : {"web/index.html", "web/game/code.wasm", "web/.hidden", "music/tune.mp3", "secret.mp3"}) {
        sandbox.write(name, name);
    }
    Service service(
        {.world = load_world(sandbox / "world"), .music_folder = sandbox / "music", .web_folder = sandbox / "web"});
    const HttpServer server(service);
    Client browser(server.url());

    EXPECT_EQ(browser.get("/").body, "web/index.html");
    EXPECT_THAT(browser.get("/game/code.wasm?v=1").headers, HasSubstr("Content-Type: application/wasm"));
    const std::string headers = browser.get(scripts::music("tune")).headers;
    EXPECT_THAT(headers, HasSubstr("Content-Length: 14"));
    const std::string head =
        exchange(server.port(), "HEAD " + scripts::music("tune") + " HTTP/1.1\r\nHost: v\r\nConnection: close\r\n\r\n");
    EXPECT_THAT(head, HasSubstr("Content-Length: 14\r\n"));
    EXPECT_THAT(head, testing::EndsWith("\r\n\r\n")) << "a head alone";

    const std::string secret = sandbox / "secret.mp3";
    for (const std::string& path : {scripts::music("../secret"), scripts::music("%2e%2e%2fsecret"), '/' + secret,
                                    std::string("/../secret.mp3"), std::string("/.hidden"), std::string("/game")}) {
        EXPECT_EQ(browser.get(path).status, 404) << path;
    }

    const auto tag = headers.find("ETag: ") + 6;
    browser.header = "If-None-Match: " + headers.substr(tag, headers.find('\r', tag) - tag);
    EXPECT_EQ(browser.get(scripts::music("tune")).status, 304);
    sandbox.write("music/tune.mp3", "a new recording");
    EXPECT_EQ(browser.get(scripts::music("tune")).body, "a new recording");
}

} // namespace
} // namespace vandrel::server
