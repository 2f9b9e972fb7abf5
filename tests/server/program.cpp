/*
 * Starts the server binary as a child process and talks to it over loopback, either through
 * libcurl or through a bare socket. The constructor of Program spawns the child and reads its
 * output until the listening address shows up; the address and port that clients connect to come
 * from that text. The child's pid is the state that the process methods share, and it is zero once
 * the child has been waited for.
 */
#include "program.hpp"

#include "records/number.hpp"
#include "records/scripts.hpp"
#include "server/service.hpp"

#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vandrel::server {
namespace {

// Its output goes to the end of a file, or into a pipe when `pipe` is set.
pid_t spawn(std::vector<std::string> words, std::string variable, const std::string& log, int pipe = -1) {
    // The pointers lead into `words`, which is taken by value and so lives until the spawn has
    // returned; the null ends the list.
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    // The child gets this one variable and inherits nothing else, not even PATH.
    char* environment[]{variable.data(), nullptr};

    posix_spawn_file_actions_t output;
    posix_spawn_file_actions_init(&output);
    if (pipe < 0) {
        posix_spawn_file_actions_addopen(&output, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    } else {
        posix_spawn_file_actions_adddup2(&output, pipe, 1);
    }
    // Must follow the redirection of 1: done before it, errors would go to the test's own output.
    posix_spawn_file_actions_adddup2(&output, 1, 2);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, arguments[0], &output, nullptr, arguments.data(), environment);
    posix_spawn_file_actions_destroy(&output);
    if (error) throw std::runtime_error("cannot start " + words[0]);
    return pid;
}

// libcurl's write callback: the unnamed size is always 1, and returning anything but `count` would
// abort the transfer.
std::size_t append(const char* bytes, std::size_t, std::size_t count, std::string* text) {
    text->append(bytes, count);
    return count;
}

} // namespace

Program::Program(const Sandbox& sandbox, std::vector<std::string> flags, const std::string& author_key, int open_files,
                 bool unread_output)
    : sandbox_(sandbox), log_(random_key() + ".log") {
    // Port 0 lets the kernel pick a free port, which the announcement then tells.
    if (std::ranges::count(flags, "--listen") == 0) flags.insert(flags.end(), {"--listen", "127.0.0.1:0"});
    flags.insert(flags.begin(),
                 {beside_program("vandrel-server"), "--world", sandbox / "world", "--data", sandbox / "data"});
    // Goes in front of the server's own words, and "--" ends prlimit's options. prlimit then
    // becomes the server by exec, so the pid stays the same. With 64, the limit reads
    // --nofile=64:64, soft and hard.
    if (open_files > 0)
        flags.insert(flags.begin(), {"/usr/bin/prlimit", fmt::format("--nofile={0}:{0}", open_files), "--"});
    constexpr std::string_view announcement = "listening on ";
    if (unread_output) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        pid_ = spawn(flags, "VANDREL_AUTHOR_KEY=" + author_key, "", ends[1]);
        // While the test held this end open, reading would never come to the end of the output,
        // even after the child had gone.
        close(ends[1]);
        pipe_ = ends[0];
        const std::string text = read_output_until("\n");
        if (const auto at = text.find(announcement); at != std::string::npos) {
            url_ = text.substr(0, text.find('\n', at)).substr(at + announcement.size());
        }
        return;
    }
    pid_ = spawn(flags, "VANDREL_AUTHOR_KEY=" + author_key, sandbox / log_);

    // Ends with an address, or with `url_` still empty when the child exits first; WNOHANG keeps
    // the check from blocking.
    while (url_.empty() && !ended(WNOHANG)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::string text = output();
        if (const auto at = text.find(announcement); at != std::string::npos) {
            url_ = text.substr(0, text.find('\n', at)).substr(at + announcement.size());
        }
    }
}

Program::~Program() {
    stop(SIGKILL);
    if (pipe_ >= 0) close(pipe_);
}

// Searches all that was read so far, so a text split between two reads is found, and one already
// there returns without reading. `size` starts at 1 only to enter the loop; 0 or an error ends it.
std::string Program::read_output_until(std::string_view text) {
    char piece[65536];
    for (ssize_t size = 1; read_.find(text) == std::string::npos && size > 0;) {
        size = read(pipe_, piece, sizeof piece);
        if (size > 0) read_.append(piece, static_cast<std::size_t>(size));
    }
    return read_;
}

int Program::port() const {
    return to_int(url_.substr(url_.rfind(':') + 1));
}

// Clears the pid once the child is reaped, so that a number the system may reuse is never
// signalled or waited for again.
bool Program::ended(int wait_flags) {
    if (pid_ != 0 && waitpid(pid_, &status_, wait_flags) == pid_) pid_ = 0;
    return pid_ == 0;
}

// Blocks until the child is gone. A later call sends no signal and returns the same result from
// the kept status.
int Program::stop(int signal) {
    if (pid_ != 0) kill(pid_, signal);
    ended(0);
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

Client::Client(std::string address) : url(std::move(address)), curl_(curl_easy_init(), curl_easy_cleanup) {
    // An empty name turns on cookie handling without reading a file; the cookies last as long as
    // the handle.
    curl_easy_setopt(curl_.get(), CURLOPT_COOKIEFILE, "");
    // Overrides any proxy set in the environment.
    curl_easy_setopt(curl_.get(), CURLOPT_PROXY, "");
    // Keeps libcurl from resolving "/../" before the server sees it.
    curl_easy_setopt(curl_.get(), CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl_.get(), CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, append);
}

Reply Client::get(std::string_view path) {
    // Options stay on the handle between requests, so this undoes an earlier POST.
    curl_easy_setopt(curl_.get(), CURLOPT_HTTPGET, 1L);
    return send(path);
}

Reply Client::post_raw(std::string_view path, const std::string& body) {
    // libcurl keeps only the pointer; `body` outlives the transfer because send finishes it before
    // returning.
    curl_easy_setopt(curl_.get(), CURLOPT_POSTFIELDS, body.c_str());
    return send(path);
}

Reply Client::send(std::string_view path) {
    Reply reply;
    curl_slist headers{header.data(), nullptr};
    curl_easy_setopt(curl_.get(), CURLOPT_URL, (url + std::string(path)).c_str());
    // Null drops the list of an earlier call, which lived on that call's stack.
    curl_easy_setopt(curl_.get(), CURLOPT_HTTPHEADER, header.empty() ? nullptr : &headers);
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &reply.body);
    // With no header callback set, libcurl hands header lines to the write callback, with this
    // string as its target.
    curl_easy_setopt(curl_.get(), CURLOPT_HEADERDATA, &reply.headers);
    if (!trusted_certificate.empty()) curl_easy_setopt(curl_.get(), CURLOPT_CAINFO, trusted_certificate.c_str());
    curl_easy_setopt(curl_.get(), CURLOPT_INTERFACE, source_address.empty() ? nullptr : source_address.c_str());
    curl_easy_setopt(curl_.get(), CURLOPT_MAX_SEND_SPEED_LARGE, curl_off_t{bytes_per_second});
    if (curl_easy_perform(curl_.get()) == CURLE_OK)
        curl_easy_getinfo(curl_.get(), CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
}

Reply Client::create(const std::string& name, const std::string& password) {
    return post(scripts::create_user, {{"usertest", name}, {"passtest", password}, {"currentapp", "ostra"}});
}

Reply Client::log_in(const std::string& name, const std::string& password) {
    return post(scripts::login, {{"usertest", name}, {"passtest", password}, {"currentapp", "ostra"}});
}

Reply Client::save(const std::string& name, int gnit, const Form& more) {
    Form variables{{"username", name}, {"string", progress_record(gnit)}, {"gnit", std::to_string(gnit)}};
    for (const auto& [variable, value] : more.variables()) variables.set(variable, value);
    return post(scripts::save_progress, variables);
}

int connect_from(const std::string& source, int port, int receive_buffer) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Set before connecting, since the window offered in the TCP handshake depends on it.
    if (receive_buffer > 0) setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
    sockaddr_in address{AF_INET, 0, {}};
    inet_pton(AF_INET, source.c_str(), &address.sin_addr);
    bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    address = {AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return socket;
}

// The request must lead the server to close the connection, or the reading goes on until the
// timeout. An incomplete send gives an empty reply.
std::string exchange(int port, std::string_view bytes, const std::string& source) {
    const int socket = connect_from(source, port);
    const timeval patience{30, 0}; // only so that a fault ends the test; no verdict waits for it
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    std::string reply;
    if (send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
        char piece[4096];
        for (ssize_t size; (size = recv(socket, piece, sizeof piece, 0)) > 0;) reply.append(piece, size);
    }
    close(socket);
    return reply;
}

} // namespace vandrel::server
