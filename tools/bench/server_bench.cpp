#include "records/form.hpp"
#include "records/scripts.hpp"
#include "records/user_data_string.hpp"
#include "server/http_server.hpp"
#include "server/secrets.hpp"
#include "server/service.hpp"
#include "server/storage/database.hpp"

#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fmt/format.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace vandrel::server {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int many_accounts = 100'000;
constexpr int connections = 32;
constexpr std::chrono::milliseconds round_length{500};
constexpr std::string_view stats[]{"gnit",        "kills",       "tokens",     "badges",     "bosses",
                                   "eattacos",    "eatwaffles",  "eatburgers", "eatbeer",    "eatpops",
                                   "topdiamonds", "topgoldfish", "topacorns",  "topberries", "tophats"};

int first_score(int account) {
    return account * 7919 % 10'007;
}

// A server whose accounts have all saved and are logged in. An account's name and token are its number. Its data lies
// beside the program, since the temporary folder may not be on a disk.
class Crowd {
public:
    explicit Crowd(int accounts) {
        Database(folder.path).write([&](Connection& database) {
            const std::string record = write_user_data({});
            const std::int64_t now = system_time().time_since_epoch().count();
            for (int account = 1; account <= accounts; ++account) {
                const std::string name = std::to_string(account);
                database.run("INSERT INTO accounts VALUES (?, ?, '', '')", account, name);
                database.run("INSERT INTO progress VALUES (?, ?, '')", account, record);
                database.run("INSERT INTO sessions VALUES (?, ?, ?)", token_hash(name), account, now);
                for (const auto stat : stats)
                    database.run("INSERT INTO scores VALUES (?, ?, ?)", account, stat, first_score(account));
            }
        });
        service.emplace(ServiceOptions{.data_folder = folder.path});
    }

    struct Folder {
        std::filesystem::path path = beside_program("bench-" + random_key());
        ~Folder() { std::filesystem::remove_all(path); }
    } folder;
    std::optional<Service> service;
};

Crowd& large_crowd() {
    static Crowd crowd(many_accounts);
    return crowd;
}

// A connection that saves for one account after another, each time with new gnit and kills.
class Player {
public:
    explicit Player(int port) {
        const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
        if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) std::abort();
    }
    ~Player() { close(socket_); }

    void save(int turn) {
        const int account = static_cast<int>(turn * 48'271LL % many_accounts) + 1;
        std::string body = fmt::format("username={}&challengedone=0&poststring=off&string={}", account, record_);
        body += std::to_string(turn % 10); // no two saves in a row are alike
        for (const auto stat : stats) {
            body += fmt::format("&{}={}", stat,
                                first_score(account) + (stat == "gnit" || stat == "kills" ? turn % 97 + 1 : 0));
        }
        const auto request =
            fmt::format("POST {} HTTP/1.1\r\nHost: bench\r\nCookie: vandrel_session={}\r\nContent-Length: {}\r\n\r\n{}",
                        scripts::save_progress, account, body.size(), body);
        send(socket_, request.data(), request.size(), MSG_NOSIGNAL);

        for (std::string reply; reply.find("stat=1") == std::string::npos;) {
            char piece[1024];
            const auto size = recv(socket_, piece, sizeof piece, 0);
            if (size <= 0) throw std::runtime_error("a save was not acknowledged: " + reply);
            reply.append(piece, static_cast<std::size_t>(size));
        }
    }

private:
    int socket_ = socket(AF_INET, SOCK_STREAM, 0);
    std::string record_ = write_user_data({});
};

// The processor time of one thread, or of the whole process.
Seconds processor_time(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

struct Tally {
    double count = 0;
    Seconds time{};
    Seconds other_time{}; // on the processor, of all but the threads that take the steps: the server's, as players save

    double rate() const { return count / time.count(); }
    double others_per_step() const { return other_time.count() / count; }

    // Has some threads repeat a step for one round.
    void add_round(int threads, auto make_step) {
        std::atomic<int> turn = static_cast<int>(count);
        std::mutex adding;
        Seconds own{};
        const auto start = Clock::now();
        const Seconds process = processor_time(CLOCK_PROCESS_CPUTIME_ID);
        {
            std::vector<std::jthread> workers;
            for (int thread = 0; thread < threads; ++thread) {
                workers.emplace_back([&] {
                    const Seconds begun = processor_time(CLOCK_THREAD_CPUTIME_ID);
                    for (auto step = make_step(); Clock::now() < start + round_length;) step(++turn);
                    const std::scoped_lock lock(adding);
                    own += processor_time(CLOCK_THREAD_CPUTIME_ID) - begun;
                });
            }
        }
        time += Clock::now() - start;
        other_time += processor_time(CLOCK_PROCESS_CPUTIME_ID) - process - own;
        count = turn;
    }
};

// The aim: `ratio` at least 0.5. The two take turns, so that both meet the disk in the same mood. What the server
// spends on the processor for a save, the players' own threads left out, moves with the disk far less than the rate.
void saves_against_bare_commits(benchmark::State& state) {
    Crowd& crowd = large_crowd();
    const HttpServer server(*crowd.service);
    Connection bare(crowd.folder.path / "bare.db", Connection::Access::write);
    bare.run_script("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; CREATE TABLE IF NOT EXISTS bare (id INTEGER "
                    "PRIMARY KEY, turn, record)");
    const std::string record = write_user_data({});

    Tally commits, saves;
    for (auto _ : state) {
        commits.add_round(
            1, [&] { return [&](int turn) { bare.run("REPLACE INTO bare VALUES (1, ?, ?)", turn, record); }; });
        saves.add_round(connections, [&] {
            return [player = std::make_unique<Player>(server.port())](int turn) { player->save(turn); };
        });
    }
    state.counters = {{"commits/s", commits.rate()},
                      {"saves/s", saves.rate()},
                      {"ratio", saves.rate() / commits.rate()},
                      {"server us/save", saves.others_per_step() * 1e6}};
}
BENCHMARK(saves_against_bare_commits)->Iterations(6)->UseRealTime()->Unit(benchmark::kMillisecond);

// The aim: no more than twice as long with many accounts as with few.
void score_list(benchmark::State& state) {
    std::optional<Crowd> few;
    Crowd& crowd = state.range() == many_accounts ? large_crowd() : few.emplace(state.range());
    const Request request{.path = std::string(scripts::top_scores), .body = "topscorelist=qz_kills"};
    if (Form::decode(crowd.service->handle(request).body).value().text("topname10").empty())
        state.SkipWithError("the list is short");
    for (auto _ : state) benchmark::DoNotOptimize(crowd.service->handle(request));
}
BENCHMARK(score_list)->Arg(100)->Arg(many_accounts)->Unit(benchmark::kMicrosecond);

// What the start costs: the database is checked through before anybody is served.
void opening_the_database(benchmark::State& state) {
    const Crowd& crowd = large_crowd();
    for (auto _ : state) Database checked(crowd.folder.path);
}
BENCHMARK(opening_the_database)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vandrel::server
