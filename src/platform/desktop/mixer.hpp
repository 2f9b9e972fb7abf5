#pragma once

#include "engine/ports.hpp"
#include "platform/desktop/cache.hpp"
#include "platform/desktop/owned.hpp"

#include <SDL_mixer.h>
#include <array>
#include <filesystem>

namespace vandrel {

// Plays through the machine's sound device, which it opens for the first sound. Without one it is silent.
class Mixer final : public Audio {
public:
    // The folder holds sounds/ and music/.
    explicit Mixer(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~Mixer() override;

    Channel play_effect(std::string_view name) override;
    void stop_effect(Channel channel) override;
    bool play_music(std::string_view name, Repeat repeat) override;
    bool play_music_data(std::string mp3) override;
    void set_music_volume(double volume) override;
    void stop_music() override;
    void stop_all() override;

private:
    struct Effect {
        std::shared_ptr<Mix_Chunk> samples;

        std::size_t bytes() const { return samples ? samples->alen : 0; }
    };

    // One of the mixer's channels. It holds on to its effect, which the cache may drop meanwhile.
    struct Voice {
        Channel channel = 0;
        Effect effect;
    };

    bool open();
    bool start(SDL_RWops* mp3, Repeat repeat);

    std::filesystem::path folder_;
    std::optional<bool> open_;
    Cache<std::string, Effect> effects_;
    std::array<Voice, 32> voices_;
    Channel last_channel_ = 0;
    std::string download_;
    Owned<Mix_Music, Mix_FreeMusic> music_;
};

} // namespace vandrel
