/*
 * Gathers six of the engine's ports in one object that holds handles to the page's own objects.
 * The bases and the overrides are private, so other code reaches them as ports and not through
 * this class.
 */
#pragma once

#include "engine/ports.hpp"

#include <emscripten/val.h>

namespace vandrel {

// Every port, each call handed on to the object of the page that does the work.
class PagePorts final : Audio, Http, Storage, Clock, Browser, Content {
public:
    explicit PagePorts(const emscripten::val& page);

    // The same object stands for all six, so it must outlive whatever uses them.
    Ports ports() { return {*this, *this, *this, *this, *this, *this}; }

private:
    Channel play_effect(std::string_view name) override;
    void stop_effect(Channel channel) override;
    bool play_music(std::string_view name, Repeat repeat) override;
    bool play_music_data(std::string mp3) override;
    void set_music_volume(double volume) override;
    void stop_music() override;
    void stop_all() override;

    void send(const HttpRequest& request) override;
    void cancel(int id) override;
    std::vector<HttpEvent> poll() override;

    std::optional<std::string> read(std::string_view name) override;
    void write(std::string_view name, std::string_view text) override;
    std::optional<std::string> read_secret(std::string_view name) override;
    bool write_secret(std::string_view name, std::string_view text) override;

    LocalTime now() override;
    void open(const std::string& url) override;
    Progress progress() override;

    // One each for Audio, Http, Storage and Content; Clock and Browser need none, as they use the
    // browser's globals.
    emscripten::val sound_;
    emscripten::val network_;
    emscripten::val storage_;
    emscripten::val content_;
};

} // namespace vandrel
