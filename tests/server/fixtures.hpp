#pragma once

#include <filesystem>
#include <string>

namespace vandrel::server {

// A temporary folder that holds a small world in "world".
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;

    std::filesystem::path operator/(std::string_view name) const { return folder_ / name; }
    void write(std::string_view name, std::string_view text) const;
    std::string read(std::string_view name) const;

private:
    std::filesystem::path folder_;
};

// A whole progress record that can be told from others by its gnit.
std::string progress_record(int gnit);

} // namespace vandrel::server
