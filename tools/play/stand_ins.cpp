/*
 * Notes the music that the game asks for and keeps its stored texts in memory. Both ways of
 * playing music test their input before they call `start`, so a refused track leaves `music` and
 * `volume` as they were.
 */
#include "play/stand_ins.hpp"

#include "platform/desktop/paths.hpp"

namespace vandrel::play {
namespace {

bool packaged(std::string_view folder, std::string_view name) {
    return std::filesystem::exists(program_folder() / folder / (std::string(name) + ".mp3"));
}

} // namespace

Audio::Channel SilentAudio::play_effect(std::string_view) {
    return ++channels_;
}

bool SilentAudio::play_music(std::string_view name, Repeat) {
    return packaged("music", name) && start(name);
}

bool SilentAudio::play_music_data(std::string mp3) {
    // MP3 data opens with an ID3 tag or the 0xff of a frame header.
    return (mp3.starts_with("ID3") || mp3.starts_with('\xff')) && start("streamed");
}

bool SilentAudio::start(std::string_view name) {
    music = name;
    volume = 1;
    return true;
}

std::optional<std::string> MemoryStorage::read(std::string_view name) {
    const auto found = texts_.find(name);
    return found != texts_.end() ? std::optional(found->second) : std::nullopt;
}

bool MemoryStorage::write_secret(std::string_view name, std::string_view text) {
    // Erased, a secret reads back as nullopt, not as an empty text.
    if (text.empty()) texts_.erase(secret(name));
    else write(secret(name), text);
    return true;
}

} // namespace vandrel::play
