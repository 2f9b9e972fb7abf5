#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// All that the game asks of the machine it runs on. No port ever calls back into the game.

namespace vandrel {

// Effects overlap; one track plays at a time, and starting one replaces the last at full volume.
class Audio {
public:
    using Channel = int;
    enum class Repeat { once, forever };

    virtual ~Audio() = default;

    // Plays sounds/NAME.mp3. The channel is never 0, and stopping one that has ended does nothing.
    virtual Channel play_effect(std::string_view name) = 0;
    virtual void stop_effect(Channel channel) = 0;

    // Plays music/NAME.mp3, or loops an MP3 that was downloaded. False when it is missing or no MP3.
    virtual bool play_music(std::string_view name, Repeat repeat) = 0;
    virtual bool play_music_data(std::string mp3) = 0;
    // From 0 to 1.
    virtual void set_music_volume(double volume) = 0;
    virtual void stop_music() = 0;

    virtual void stop_all() = 0;
};

struct HttpRequest {
    int id = 0;
    std::string url;
    // A form to POST; without one the request is a GET.
    std::optional<std::string> body;
    // Sent as "Authorization: Bearer" unless empty.
    std::string bearer;
};

struct HttpEvent {
    enum class Kind { progress, done, failed };

    int id = 0;
    Kind kind = Kind::failed;
    int status = 0;
    std::string body;
    // Bytes so far and in all; the total is 0 when the server does not say.
    std::size_t loaded = 0;
    std::size_t total = 0;
};

// Keeps the server's session cookie for as long as it lives, and verifies certificates.
class Http {
public:
    virtual ~Http() = default;

    virtual void send(const HttpRequest& request) = 0;
    virtual void cancel(int id) = 0;
    // What has happened since the last call, in order. Never waits.
    virtual std::vector<HttpEvent> poll() = 0;
};

// Small texts kept for this user between runs. A write is flushed at once; one that fails is simply lost.
class Storage {
public:
    virtual ~Storage() = default;

    virtual std::optional<std::string> read(std::string_view name) = 0;
    virtual void write(std::string_view name, std::string_view text) = 0;

    // The key ring. Writing an empty text erases the entry; false when there is nowhere safe to keep it.
    virtual std::optional<std::string> read_secret(std::string_view name) = 0;
    virtual bool write_secret(std::string_view name, std::string_view text) = 0;
};

struct LocalTime {
    int hour = 0;
    int minute = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() = 0;
};

class Browser {
public:
    virtual ~Browser() = default;
    virtual void open(const std::string& url) = 0;
};

// What has to be loaded before the game can begin.
class Content {
public:
    struct Progress {
        double loaded = 0;
        double total = 1;
    };

    virtual ~Content() = default;
    // In bytes.
    virtual Progress progress() = 0;
};

struct Ports {
    Audio& audio;
    Http& http;
    Storage& storage;
    Clock& clock;
    Browser& browser;
    Content& content;
};

} // namespace vandrel
