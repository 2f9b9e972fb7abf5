#include "platform/desktop/paths.hpp"

#include <cstdlib>
#include <stdexcept>

namespace vandrel {

namespace fs = std::filesystem;

fs::path program_folder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

fs::path default_data_folder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "vandrel";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/vandrel";
    throw std::runtime_error("there is no home folder: name a data folder with --data");
}

} // namespace vandrel
