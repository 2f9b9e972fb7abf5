#pragma once

#include "fixtures.hpp"
#include "records/form.hpp"

#include <memory>
#include <sys/types.h>
#include <vector>

namespace vandrel::server {

// The real vandrel-server on a sandbox's world and data, running until it is stopped.
class Program {
public:
    // With `open_files`, it may open no more files than that. With `unread_output`, its output goes into a pipe that
    // the test reads only when it asks.
    explicit Program(const Sandbox& sandbox, std::vector<std::string> flags = {}, const std::string& author_key = "",
                     int open_files = 0, bool unread_output = false);
    ~Program();
    Program(const Program&) = delete;

    // Empty when it ended without listening.
    const std::string& url() const { return url_; }
    int port() const;
    pid_t pid() const { return pid_; }
    // With an unread output, what was read of it so far.
    std::string output() const { return pipe_ < 0 ? sandbox_.read(log_) : read_; }
    // Reads an unread output until `text` is in it, or it ends; returns all that was read.
    std::string read_output_until(std::string_view text);

    // Its exit status, or -1 when the signal killed it.
    int stop(int signal);

private:
    bool ended(int wait_flags);

    const Sandbox& sandbox_;
    std::string log_;
    std::string url_;
    pid_t pid_ = 0;
    int status_ = 0;
    int pipe_ = -1; // the end that the test reads
    std::string read_;
};

struct Reply {
    long status = 0; // 0: none came
    std::string headers, body;

    Form form() const { return Form::decode(body).value_or(Form()); }
    std::string operator[](std::string_view variable) const { return form().text(variable); }
};

// A socket to the server on loopback from `source`, another loopback address such as 127.0.0.2; with
// `receive_buffer`, one that takes no more than that at a time.
int connect_from(const std::string& source, int port, int receive_buffer = 0);
// Sends bytes as they are, and reads until the server hangs up.
std::string exchange(int port, std::string_view bytes, const std::string& source = "127.0.0.1");

// One device, with its cookies.
class Client {
public:
    explicit Client(std::string url);

    Reply get(std::string_view path);
    Reply post(std::string_view path, const Form& variables = {}) { return post_raw(path, variables.encode()); }
    Reply post_raw(std::string_view path, const std::string& body);

    Reply create(const std::string& name, const std::string& password = "open sesame");
    Reply log_in(const std::string& name, const std::string& password = "open sesame");
    Reply save(const std::string& name, int gnit, const Form& more = {});

    std::string url;
    std::string header;
    std::string trusted_certificate;
    std::string source_address; // another loopback address, such as 127.0.0.2, to come from
    long bytes_per_second = 0;  // when sending, 0 for as fast as it can

private:
    Reply send(std::string_view path);

    std::unique_ptr<void, void (*)(void*)> curl_;
};

} // namespace vandrel::server
