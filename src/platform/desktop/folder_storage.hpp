#pragma once

#include "engine/ports.hpp"

#include <filesystem>

namespace vandrel {

// Keeps texts as files of a folder, and secrets in the desktop's key ring under that folder's name.
class FolderStorage final : public Storage {
public:
    explicit FolderStorage(const std::filesystem::path& folder)
        : folder_(std::filesystem::weakly_canonical(std::filesystem::absolute(folder))) {}

    std::optional<std::string> read(std::string_view name) override;
    void write(std::string_view name, std::string_view text) override;
    std::optional<std::string> read_secret(std::string_view name) override;
    bool write_secret(std::string_view name, std::string_view text) override;

private:
    std::filesystem::path folder_;
};

} // namespace vandrel
