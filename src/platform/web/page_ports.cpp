/*
 * Hands the game's calls on to four objects taken from the page, turning arguments and answers
 * between C++ and JavaScript values; the time and new tabs come from the browser's own globals.
 * Sending a request returns no answer: what becomes of it is picked up by polling, as events that
 * carry an id. String views are made into strings before they cross.
 */
#include "platform/web/page_ports.hpp"

#include <cstdint>

namespace vandrel {

using emscripten::val;

namespace {

// Null alone means that nothing is there; an empty string comes back as a text.
std::optional<std::string> text_or_none(const val& text) {
    if (text.isNull()) return std::nullopt;
    return text.as<std::string>();
}

HttpEvent read_event(const val& event) {
    const int id = event["id"].as<int>();
    const auto kind = event["kind"].as<std::string>();
    if (kind == "progress")
        return {.id = id,
                .kind = HttpEvent::Kind::progress,
                .loaded = event["loaded"].as<std::size_t>(),
                .total = event["total"].as<std::size_t>()};
    if (kind == "failed") return {.id = id, .kind = HttpEvent::Kind::failed};
    auto body = event["body"].as<std::string>();
    // Taken before the body is moved into the event, as it serves there as both the loaded and the
    // total bytes.
    const std::size_t size = body.size();
    return {id, HttpEvent::Kind::done, event["status"].as<int>(), std::move(body), size, size};
}

} // namespace

PagePorts::PagePorts(const val& page)
    : sound_(page["sound"]), network_(page["network"]), storage_(page["storage"]), content_(page["content"]) {}

Audio::Channel PagePorts::play_effect(std::string_view name) {
    return sound_.call<int>("playEffect", std::string(name));
}

void PagePorts::stop_effect(Channel channel) {
    sound_.call<void>("stopEffect", channel);
}

bool PagePorts::play_music(std::string_view name, Repeat repeat) {
    return sound_.call<bool>("playMusic", std::string(name), repeat == Repeat::forever);
}

bool PagePorts::play_music_data(std::string mp3) {
    // The page is given a view of this memory, not a copy, and the bytes go when the call returns.
    // It must copy what it wants to keep before then.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(mp3.data());
    return sound_.call<bool>("playMusicData", emscripten::typed_memory_view(mp3.size(), bytes));
}

void PagePorts::set_music_volume(double volume) {
    sound_.call<void>("setMusicVolume", volume);
}

void PagePorts::stop_music() {
    sound_.call<void>("stopMusic");
}

void PagePorts::stop_all() {
    sound_.call<void>("stopAll");
}

void PagePorts::send(const HttpRequest& request) {
    // A request without a body passes null, which the page can tell from a body that is empty.
    network_.call<void>("send", request.id, request.url, request.body ? val(*request.body) : val::null(),
                        request.bearer);
}

void PagePorts::cancel(int id) {
    network_.call<void>("cancel", id);
}

std::vector<HttpEvent> PagePorts::poll() {
    std::vector<HttpEvent> events;
    for (const val& event : emscripten::vecFromJSArray<val>(network_.call<val>("poll")))
        events.push_back(read_event(event));
    return events;
}

std::optional<std::string> PagePorts::read(std::string_view name) {
    return text_or_none(storage_.call<val>("read", std::string(name)));
}

void PagePorts::write(std::string_view name, std::string_view text) {
    storage_.call<void>("write", std::string(name), std::string(text));
}

std::optional<std::string> PagePorts::read_secret(std::string_view name) {
    return text_or_none(storage_.call<val>("readSecret", std::string(name)));
}

bool PagePorts::write_secret(std::string_view name, std::string_view text) {
    return storage_.call<bool>("writeSecret", std::string(name), std::string(text));
}

LocalTime PagePorts::now() {
    const val date = val::global("Date").new_();
    return {date.call<int>("getHours"), date.call<int>("getMinutes")};
}

void PagePorts::open(const std::string& url) {
    // With "noopener" the opened page gets no handle on the game's window.
    val::global("window").call<void>("open", url, val("_blank"), val("noopener"));
}

Content::Progress PagePorts::progress() {
    // Asked for once, so that both numbers belong to the same moment.
    const val bytes = content_.call<val>("progress");
    return {bytes["loaded"].as<double>(), bytes["total"].as<double>()};
}

} // namespace vandrel
