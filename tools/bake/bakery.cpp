/*
 * Bakes the assets into a folder that the game loads. The constructor gathers the tile catalogue
 * and the clip files; bake() expands the calls, paints just the drawings that this expansion met,
 * and joins font, drawings, definitions and clips into one text. The calls must therefore be
 * expanded first. The text is tried out before it is written, and clips.txt comes last, once its
 * images are in place.
 */
#include "bake/bakery.hpp"

#include "bake/expander.hpp"
#include "bake/raster.hpp"
#include "engine/library.hpp"
#include "engine/words.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

namespace vandrel::bake {
namespace {

// Painted drawings are kept by their content, for every build folder of this user.
fs::path cache_folder() {
    const char* cache_home = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    const fs::path base = cache_home && *cache_home ? fs::path(cache_home)
                          : home                    ? fs::path(home) / ".cache"
                                                    : fs::temp_directory_path();
    fs::create_directories(base / "vandrel-build/art");
    return base / "vandrel-build/art";
}

std::string bake_drawings(const SvgSources& sources, const std::vector<std::string>& ids, const fs::path& cache) {
    std::vector<std::string> baked(ids.size());
    std::atomic<std::size_t> next = 0;
    // Each thread takes the next free index and writes only its own slot, so no lock is needed and
    // the text follows the order of ids, whichever drawing is done first.
    const auto work = [&] {
        for (std::size_t i = next++; i < ids.size(); i = next++) {
            const std::string document = sources.document(ids[i]);
            try {
                baked[i] = fmt::format("drawing {} {}", ids[i], rasterise(document, cache));
            } catch (const std::exception& error) {
                throw std::runtime_error(fmt::format("drawing '{}': {}", ids[i], error.what()));
            }
        }
    };
    std::vector<std::future<void>> workers(std::max(std::thread::hardware_concurrency(), 1u));
    for (auto& worker : workers) worker = std::async(std::launch::async, work);
    // get() passes on a worker's exception. The futures of std::async wait when destroyed, and
    // workers is declared after all that work refers to, so no thread outlives baked or next.
    for (auto& worker : workers) worker.get();
    return fmt::to_string(fmt::join(baked, ""));
}

// Leaves in the folder just the images that the drawings name.
void install_images(std::string_view drawings, const fs::path& cache, const fs::path& folder) {
    std::set<fs::path> wanted;
    while (!drawings.empty()) {
        const auto words = words_of(next_line(drawings));
        // A patch line is 'patch X Y W H PAINT', where the paint is an image's name or a colour
        // such as #7f000080; only the name needs a file.
        if (words.size() > 5 && words[0] == "patch" && words[5].ends_with(".png")) wanted.insert(words[5]);
    }
    for (const fs::path& file : files_in(folder, ".png")) {
        // An image already there is struck off the list. Its name comes from its content, so it
        // needs no renewing.
        if (wanted.erase(file.filename()) == 0) fs::remove(file);
    }
    for (const fs::path& name : wanted) {
        std::error_code other_disk;
        fs::create_hard_link(cache / name, folder / name, other_disk);
        if (other_disk) fs::copy_file(cache / name, folder / name);
    }
}

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? "\\n" : c == '"' ? "\\\"" : c == '\\' ? "\\\\" : std::string(1, c);
    return out;
}

void check(const std::string& text, const Expander& expander) {
    const Library library(text);
    for (const auto& [name, clip] : expander.clips()) {
        try {
            library.clip(name);
        } catch (const ArtError& error) {
            // Library sees only the baked text, so the place in the source is added here.
            throw std::runtime_error(clip.place + ": " + error.what());
        }
    }
}

} // namespace

Bakery::Bakery(const fs::path& assets) : drawings_(assets / "art") {
    // The catalogue goes first: it overwrites values of the same name, while a 'define' of a taken
    // name is refused.
    clips_.read_catalogue(assets / "tiles.toml");
    for (const fs::path& file : files_in(assets / "art", ".clips")) clips_.read_clips(read_file(file), file.string());
}

std::vector<std::string> Bakery::plain_clips() const {
    const auto has_default = [](const std::string& parameter) { return parameter.find('=') != parameter.npos; };
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_.clips) {
        // all_of holds for an empty list, so a clip without parameters counts too.
        if (std::all_of(clip.parameters.begin(), clip.parameters.end(), has_default)) names.push_back(name);
    }
    return names;
}

std::vector<std::string> Bakery::bake(const std::vector<std::string>& calls, const fs::path& folder) const {
    Expander expander(clips_, [this](std::string_view name) { return drawings_.has(name); });
    std::vector<std::string> names;
    for (const std::string& call : calls) names.push_back(expander.use(call));

    fs::create_directories(folder);
    const fs::path cache = cache_folder();
    const std::string drawings =
        bake_drawings(drawings_, {expander.drawings().begin(), expander.drawings().end()}, cache);
    std::string text = install_font(folder) + drawings;
    for (const auto& entry : clips_.values)
        text += fmt::format("define {} \"{}\"\n", entry.first, escaped(expander.value(entry.first)));
    for (const auto& entry : expander.clips()) text += entry.second.text;

    check(text, expander);
    install_images(drawings, cache, folder);
    write_file(folder / "clips.txt", text);
    return names;
}

} // namespace vandrel::bake
