/*
 * Gives a test its own new folder under the system's temporary one and deletes it with all its
 * content at the end, which is why copying is ruled out: two owners would share one folder.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vandrel {

// A folder for one test.
struct Scratch {
    std::filesystem::path path;

    Scratch() {
        // mkdtemp overwrites the X's in place, so it needs a writable string.
        std::string name = std::filesystem::temp_directory_path() / "vandrel-XXXXXX";
        path = mkdtemp(name.data());
    }
    Scratch(const Scratch&) = delete;
    ~Scratch() { std::filesystem::remove_all(path); }

    // Runs a shell command in the folder.
    bool run(const std::string& command) const {
        return std::system(("cd '" + path.string() + "' && " + command).c_str()) == 0;
    }

    std::string read(const std::string& name) const {
        std::ostringstream text;
        text << std::ifstream(path / name, std::ios::binary).rdbuf();
        return text.str();
    }
};

} // namespace vandrel
