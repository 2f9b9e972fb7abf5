#include "server/http_server.hpp"
#include "server/service.hpp"
#include "server/world/check.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <malloc.h>
#include <spdlog/async_logger.h>
#include <spdlog/details/thread_pool.h>
#include <spdlog/sinks/base_sink.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace vandrel::server;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::chrono::sys_seconds read_time(const std::string& text) {
    std::tm fields{};
    const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &fields);
    const int day = fields.tm_mday;
    const std::chrono::seconds time{timegm(&fields)}; // moves a day that its month lacks
    if (!end || *end || day != fields.tm_mday)
        throw std::runtime_error("--now takes a time such as 2026-06-01T12:00:00Z");
    return std::chrono::sys_seconds(time);
}

// Writes each line to standard output as it comes off the queue, on the log's one thread. Before the first line
// that follows lines that a full queue could not take, it says how many those were.
class Output final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    explicit Output(std::shared_ptr<spdlog::details::thread_pool> queue) : queue_(std::move(queue)) {}

    std::atomic<std::size_t> written = 0;

private:
    void sink_it_(const spdlog::details::log_msg& message) override {
        if (const std::size_t lost = queue_->overrun_counter(); lost > reported_) {
            const std::string text =
                fmt::format("{} lines of the log were lost, as its output took nothing for a while", lost - reported_);
            spdlog::memory_buf_t line;
            formatter_->format(spdlog::details::log_msg(message.time, {}, {}, spdlog::level::info, text), line);
            put(line);
            reported_ = lost;
        }
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        put(line);
        ++written;
    }
    void flush_() override {}

    // Straight to the file, so that a write that waits holds no lock that the rest of the program takes.
    static void put(const spdlog::memory_buf_t& line) {
        for (std::size_t done = 0; done < line.size();) {
            const ssize_t size = ::write(STDOUT_FILENO, line.data() + done, line.size() - done);
            if (size < 0 && errno == EINTR) continue;
            if (size <= 0) return;
            done += static_cast<std::size_t>(size);
        }
    }

    std::shared_ptr<spdlog::details::thread_pool> queue_;
    std::size_t reported_ = 0;
};

// The log's lines go through a queue of 8,192 to its one writer, so that an output that blocks holds up no request
// and no stop: a line that finds the queue full puts out the oldest one, and the writer counts them. The log lives as
// long as the process and is never taken down, so that the end waits for no write.
struct Log {
    Log() { logger->set_pattern("%Y-%m-%dT%H:%M:%SZ %v", spdlog::pattern_time_type::utc); }

    std::shared_ptr<spdlog::details::thread_pool> queue = std::make_shared<spdlog::details::thread_pool>(8192, 1);
    std::shared_ptr<Output> output = std::make_shared<Output>(queue);
    std::shared_ptr<spdlog::async_logger> logger = std::make_shared<spdlog::async_logger>(
        "requests", output, queue, spdlog::async_overflow_policy::overrun_oldest);
    std::atomic<std::size_t> given = 0;

    // Until every line given is written or lost, or a second has passed.
    void drain() const {
        for (int wait = 0; wait < 100 && output->written + queue->overrun_counter() < given; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

Log& the_log() {
    static Log* const log = new Log; // never destroyed: see Log
    return *log;
}

void log_line(std::string_view line) {
    Log& log = the_log();
    ++log.given;
    log.logger->info(line);
}

int check(const std::string& world) {
    const Problems problems = check_world(world, beside_program("music"));
    for (const Problem& problem : problems) fmt::print(stderr, "{}\n", problem.line());
    if (problems.empty()) fmt::print("{} is sound\n", world);
    return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

// The connections that the server holds are as many as its files allow, so it takes as many as it may.
void take_files() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

// The signals are blocked before any thread starts, so that only this one hears them.
int serve(const ServiceOptions& options, const HttpOptions& http) {
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGTERM);
    sigaddset(&stop_signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN); // a write over a size limit then fails as on a full disk
    // The threads share four heaps rather than one each, so that what a flood of bodies leaves free in them is
    // spread over fewer, and each has more of it to reuse.
    mallopt(M_ARENA_MAX, 4);
    take_files();

    Service service(options);
    const HttpServer server(service, http);
    log_line("listening on " + server.url());
    int signal = 0;
    sigwait(&stop_signals, &signal);
    log_line("stopping");
    return EXIT_SUCCESS;
}

// The server is gone, and with it what it logged; what the log has not written yet is given a moment.
int served(const ServiceOptions& options, const HttpOptions& http) {
    const int status = serve(options, http);
    the_log().drain();
    return status;
}

} // namespace

int main(int argc, char** argv) try {
    ServiceOptions options{.data_folder = default_data_folder(), .author_key = environment("VANDREL_AUTHOR_KEY")};
    HttpOptions http{.listen = "127.0.0.1:8080", .log = log_line};
    std::string world = beside_program("world");
    std::string now;
    bool only_check = false;

    CLI::App app("Vandrel's web server. The editors' saves need the key in VANDREL_AUTHOR_KEY.");
    app.failure_message(
        [](auto*, const CLI::Error& error) { return fmt::format("vandrel-server: {}\n", error.what()); });
    app.add_option("--data", options.data_folder, "Where accounts are kept")->type_name("DIR")->capture_default_str();
    app.add_option("--listen", http.listen, "Where to listen")->type_name("HOST:PORT")->capture_default_str();
    app.add_option("--world", world, "The world's folder")->type_name("DIR")->capture_default_str();
    auto* certificate =
        app.add_option("--cert", http.certificate, "Serve HTTPS with this PEM chain")->type_name("FILE");
    app.add_option("--key", http.key, "The certificate's PEM key")->type_name("FILE")->needs(certificate);
    certificate->needs("--key");
    app.add_option("--now", now, "A fixed clock, such as 2026-06-01T12:00:00Z")->type_name("TIME");
    app.add_flag("--check-world", only_check, "Report the world's faults and stop");
    CLI11_PARSE(app, argc, argv);

    if (only_check) return check(world);
    if (options.data_folder.empty()) throw std::runtime_error("--data needs a folder");
    if (!now.empty()) options.clock = [time = read_time(now)] { return time; };
    options.world = load_world(world);
    return served(options, http);
} catch (const std::exception& error) {
    fmt::print(stderr, "vandrel-server: {}\n", error.what());
    return EXIT_FAILURE;
}
