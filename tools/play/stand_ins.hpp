#pragma once

#include "engine/ports.hpp"

#include <map>

// The ports of a game that is played from a script: they make no sound and touch no disk, but keep a record.

namespace vandrel::play {

class SilentAudio : public Audio {
public:
    Channel play_effect(std::string_view name) override;
    void stop_effect(Channel) override {}
    bool play_music(std::string_view name, Repeat repeat) override;
    bool play_music_data(std::string mp3) override;
    void set_music_volume(double to) override { volume = to; }
    void stop_music() override { music.clear(); }
    void stop_all() override { music.clear(); }

    // The packaged track that plays, "streamed", or nothing.
    std::string music;
    double volume = 1;

private:
    bool start(std::string_view name);

    Channel channels_ = 0;
};

class MemoryStorage : public Storage {
public:
    std::optional<std::string> read(std::string_view name) override;
    void write(std::string_view name, std::string_view text) override { texts_[std::string(name)] = text; }
    std::optional<std::string> read_secret(std::string_view name) override { return read(secret(name)); }
    bool write_secret(std::string_view name, std::string_view text) override;

private:
    static std::string secret(std::string_view name) { return "secret:" + std::string(name); }

    std::map<std::string, std::string, std::less<>> texts_;
};

struct FixedClock : Clock {
    LocalTime now() override { return time; }
    LocalTime time{12, 0};
};

struct NotingBrowser : Browser {
    void open(const std::string& url) override { page = url; }
    std::string page;
};

struct MeasuredContent : Content {
    Progress progress() override { return {fraction * 1000, 1000}; }
    double fraction = 1;
};

} // namespace vandrel::play
