/*
 * Reads a world once and passes it through the checks, which all append to one list instead of
 * stopping at the first fault. Each file that only some checks need is read inside its own try
 * block, so failing to read it costs those checks and no others.
 */
#include "server/world/check.hpp"

namespace vandrel::server {
namespace {

namespace fs = std::filesystem;

void add_tracks(std::set<std::string>& tracks, const fs::path& folder, std::string_view extension) {
    std::error_code missing;
    // With the error code, a folder that cannot be opened gives an empty walk instead of an
    // exception, and so adds no tracks.
    for (const fs::path& file : fs::recursive_directory_iterator(folder, missing)) {
        if (file.extension() == extension) tracks.insert(file.stem());
    }
}

} // namespace

Problems check_world(const fs::path& folder, const fs::path& music_folder) {
    Problems problems;
    const World world = read_world(folder, problems);

    // A score beside the world counts too, so that an author need not render the music first.
    std::set<std::string> tracks;
    add_tracks(tracks, music_folder, ".mp3");
    add_tracks(tracks, folder / "../music", ".abc");
    check_references(world, tracks, problems);

    const Where whole{folder.string()};
    check_routes(world, whole, problems);
    check_orders(world, whole, problems);
    check_goods(world, whole, problems);
    try {
        check_arrivals(world, read_art_sizes(folder / "../assets/art"), problems);
    } catch (const Problem& problem) {
        problems.push_back(problem);
    }
    check_shores(world, problems);
    check_hidden_floors(world, problems);
    try {
        const Catalogue catalogue = read_catalogue(folder / "../assets/tiles.toml");
        check_contents(world, catalogue, whole, problems);
        check_standing(world, catalogue, problems);
        // The set holds addresses of levels inside `world`, so the loop must take them by
        // reference for the lookup to match.
        const std::set<const Level*> below_finish = entered_below_finish(world);
        for (const auto& [name, area] : world.areas) {
            for (const auto& [code, level] : area.levels)
                check_reach(level, area, catalogue, below_finish.contains(&level), problems);
        }
    } catch (const Problem& problem) {
        problems.push_back(problem);
    }
    return problems;
}

} // namespace vandrel::server
