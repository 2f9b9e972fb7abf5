#include "platform/desktop/paths.hpp"

namespace vandrel {

std::filesystem::path program_folder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

} // namespace vandrel
