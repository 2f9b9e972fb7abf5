/*
 * Plays effects on SDL_mixer's channels and one piece of music beside them. The device is opened
 * by the first sound, and the outcome is remembered, so a failed opening is not tried again.
 * Effects come from a cache held to a budget, and each voice shares ownership of the samples it
 * plays.
 */
#include "platform/desktop/mixer.hpp"

#include <SDL.h>
#include <algorithm>

namespace vandrel {

namespace {

constexpr int sample_rate = 44100;
constexpr int buffer_samples = 1024;
constexpr std::size_t effects_budget = 4 << 20;
constexpr int forever = -1;

} // namespace

Mixer::~Mixer() {
    if (!open_.value_or(false)) return;
    stop_all();
    // Samples and music are freed while the mixer is still open, so this comes before closing it.
    voices_ = {};
    effects_ = {};
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::open() {
    if (!open_) {
        open_ =
            SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(sample_rate, AUDIO_S16SYS, 2, buffer_samples) == 0;
        if (*open_) Mix_AllocateChannels(static_cast<int>(voices_.size()));
    }
    return *open_;
}

Audio::Channel Mixer::play_effect(std::string_view name) {
    // The number goes up even when nothing plays, so callers get a fresh one in silence too.
    ++last_channel_;
    if (!open()) return last_channel_;
    const std::string file = folder_ / "sounds" / (std::string(name) + ".mp3");
    const Effect effect = effects_.get(file, [&] { return Effect{{Mix_LoadWAV(file.c_str()), Mix_FreeChunk}}; });
    effects_.trim(effects_budget);
    if (!effect.samples) return last_channel_;

    int voice = Mix_GroupAvailable(-1);
    // With all 32 voices busy, the oldest sound gives way.
    if (voice < 0) voice = Mix_GroupOldest(-1);
    voice = Mix_PlayChannel(voice, effect.samples.get(), 0);
    // Stored only once the new sound has the voice, as this may free the samples played there
    // before.
    if (voice >= 0) voices_[voice] = {last_channel_, effect};
    return last_channel_;
}

void Mixer::stop_effect(Channel channel) {
    // A sound whose voice was taken over is no longer found, so its old number cannot stop the
    // newer one.
    const auto voice = std::ranges::find(voices_, channel, &Voice::channel);
    if (voice != voices_.end() && voice->effect.samples) Mix_HaltChannel(static_cast<int>(voice - voices_.begin()));
}

bool Mixer::play_music(std::string_view name, Repeat repeat) {
    stop_music();
    const auto file = folder_ / "music" / (std::string(name) + ".mp3");
    return start(SDL_RWFromFile(file.c_str(), "rb"), repeat);
}

bool Mixer::play_music_data(std::string mp3) {
    stop_music();
    download_ = std::move(mp3);
    // The stream reads the string in place, so it must stay unchanged until the music is freed;
    // stopping frees the music first.
    return start(SDL_RWFromConstMem(download_.data(), static_cast<int>(download_.size())), Repeat::forever);
}

// With no device, any track that is there counts as playing.
bool Mixer::start(SDL_RWops* mp3, Repeat repeat) {
    if (!mp3) return false;
    if (!open()) return SDL_RWclose(mp3) == 0;
    // SDL_TRUE hands the stream over to the mixer, which closes it.
    music_.reset(Mix_LoadMUSType_RW(mp3, MUS_MP3, SDL_TRUE));
    set_music_volume(1);
    return music_ && Mix_PlayMusic(music_.get(), repeat == Repeat::once ? 1 : forever) == 0;
}

void Mixer::set_music_volume(double volume) {
    // A volume set while no music is loaded is not kept, and each new track starts at full.
    if (music_) Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME + 0.5));
}

void Mixer::stop_music() {
    music_.reset();
    download_ = std::string();
}

void Mixer::stop_all() {
    stop_music();
    if (open_.value_or(false)) Mix_HaltChannel(-1);
}

} // namespace vandrel
