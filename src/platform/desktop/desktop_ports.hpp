#pragma once

#include "engine/ports.hpp"
#include "platform/desktop/curl_http.hpp"
#include "platform/desktop/folder_storage.hpp"
#include "platform/desktop/mixer.hpp"

namespace vandrel {

class SystemClock final : public Clock {
public:
    LocalTime now() override;
};

class SystemBrowser final : public Browser {
public:
    void open(const std::string& url) override;
};

// Reads the files of some folders, a share on each call, so that play finds them in the system's cache.
class FolderContent final : public Content {
public:
    explicit FolderContent(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

    Progress progress() override;

private:
    struct File {
        std::filesystem::path path;
        double size;
    };

    void list_files();

    std::vector<std::filesystem::path> folders_;
    std::vector<File> unread_;
    Progress progress_;
};

// Every port, for a program whose art and sounds lie in one folder and whose player's records in another.
struct DesktopPorts {
    Mixer audio;
    CurlHttp http;
    FolderStorage storage;
    SystemClock clock;
    SystemBrowser browser;
    FolderContent content;

    DesktopPorts(const std::filesystem::path& assets, const std::filesystem::path& data)
        : audio(assets), storage(data), content({assets / "art", assets / "sounds"}) {}

    Ports ports() { return {audio, http, storage, clock, browser, content}; }
};

} // namespace vandrel
