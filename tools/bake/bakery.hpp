#pragma once

#include "bake/clip_sources.hpp"
#include "bake/svg_sources.hpp"

namespace vandrel::bake {

// Turns the assets' drawings and clips into what the game loads. Throws, naming the file, when they have a fault.
class Bakery {
public:
    explicit Bakery(const fs::path& assets);

    const SvgSources& drawings() const { return drawings_; }
    // Every clip that needs no arguments.
    std::vector<std::string> plain_clips() const;
    void add_clips(std::string_view text) { clips_.read_clips(text, "the sheet"); }

    // Writes clips.txt, the type face and the images of these clips into a folder, and gives the clips' baked names.
    std::vector<std::string> bake(const std::vector<std::string>& calls, const fs::path& folder) const;

private:
    SvgSources drawings_;
    ClipSources clips_;
};

} // namespace vandrel::bake
