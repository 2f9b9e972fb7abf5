/*
 * Gives the engine the local time, the system's browser and the loading of its content.
 * FolderContent works in two stages: its first progress() call lists the files and adds up their
 * sizes, and later calls read them for a short while each until none is left.
 */
#include "platform/desktop/desktop_ports.hpp"

#include <SDL_misc.h>
#include <chrono>
#include <ctime>
#include <fstream>
#include <limits>
#include <utility>

namespace vandrel {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds reading_time{20};

} // namespace

LocalTime SystemClock::now() {
    const std::time_t time = std::time(nullptr);
    std::tm local{};
    localtime_r(&time, &local);
    return {local.tm_hour, local.tm_min};
}

void SystemBrowser::open(const std::string& url) {
    SDL_OpenURL(url.c_str());
}

Content::Progress FolderContent::progress() {
    // The first call only counts, so that the first picture does not wait for the disk.
    if (!folders_.empty()) {
        list_files();
        return progress_;
    }
    const auto deadline = std::chrono::steady_clock::now() + reading_time;
    // The clock is looked at between files only, so one large file can overrun the time.
    for (; !unread_.empty() && std::chrono::steady_clock::now() < deadline; unread_.pop_back()) {
        std::ifstream(unread_.back().path, std::ios::binary).ignore(std::numeric_limits<std::streamsize>::max());
        // The listed size is added even if the file could not be read, so the count still reaches
        // its end.
        progress_.loaded += unread_.back().size;
    }
    if (unread_.empty()) progress_.loaded = progress_.total;
    return progress_;
}

void FolderContent::list_files() {
    double total = 0;
    std::error_code missing;
    // Emptying the list is what makes the next progress() call go on to reading.
    for (const fs::path& folder : std::exchange(folders_, {})) {
        for (const auto& entry : fs::recursive_directory_iterator(folder, missing)) {
            if (!entry.is_regular_file()) continue;
            unread_.push_back({entry.path(), static_cast<double>(entry.file_size())});
            total += unread_.back().size;
        }
    }
    // At least 1, so that with no files the total can still be divided by, and loaded becomes
    // equal to it.
    progress_.total = std::max(total, 1.0);
}

} // namespace vandrel
