/*
 * Cuts the art text into blocks, files each clip and drawing under its name, and parses a block
 * when it is first asked for. The constructor indexes the whole text in one pass; the lookups then
 * read on demand and keep the result, so later calls get the same object. The filed blocks are
 * views into the library's own text, which must stay unchanged for as long as they are in use.
 */
#include "engine/library.hpp"

#include "engine/clip.hpp"
#include "engine/font.hpp"
#include "engine/layer_reader.hpp"
#include "engine/words.hpp"

#include <set>

namespace vandrel {
namespace {

bool starts_block(std::string_view line) {
    return line.starts_with("clip ") || line.starts_with("drawing ") || line.starts_with("define ") ||
           line.starts_with("letter ");
}

// Takes the lines up to the next clip, drawing, value or letter off the text.
std::string_view next_block(std::string_view& text) {
    const std::string_view all = text;
    // The first line is taken whatever it says, since it is the one that starts the block. Only
    // the lines after it are tested.
    do {
        next_line(text);
    } while (!text.empty() && !starts_block(text));
    // What is left in the text is the tail: 100 characters before and 70 after make the block the
    // first 30.
    return all.substr(0, all.size() - text.size());
}

void collect_images(const Clip& clip, std::set<const Clip*>& seen, std::set<std::string_view>& images) {
    // A clip that many layers share is walked once.
    if (!seen.insert(&clip).second) return;
    for (const Layer& layer : clip.layers) {
        if (layer.clip) collect_images(*layer.clip, seen, images);
        if (!layer.drawing) continue;
        for (const Drawing::Patch& patch : layer.drawing->patches) {
            if (!patch.image.empty()) images.insert(patch.image);
        }
    }
}

} // namespace

Library::Library(std::string text) : text_(std::move(text)), font_(std::make_unique<Font>()) {
    // The views are cut from the member, as the parameter has been moved from.
    for (std::string_view rest = text_; !rest.empty();) index(next_block(rest));
}

// Defined here because the owning pointers need their types complete when they are destroyed.
Library::~Library() = default;

void Library::index(std::string_view block) {
    const auto words = words_of(block.substr(0, block.find('\n')));
    if (words.empty()) return;
    const std::string_view name = word_at(words, 1);
    // If a name comes twice, the later block replaces the earlier.
    if (words[0] == "clip") clips_[name].lines = block;
    else if (words[0] == "drawing") drawings_[name].lines = block;
    else if (words[0] == "define") values_[std::string(name)] = unquoted(word_at(words, 2));
    else if (words[0] == "letter")
        font_->set_advance(static_cast<char32_t>(read_whole(name)), read_number(word_at(words, 2)));
    else throw ArtError("the art is damaged at '" + std::string(words[0]) + "'");
}

const Clip& Library::clip(std::string_view name) const {
    const auto entry = clips_.find(name);
    if (entry == clips_.end()) throw ArtError("there is no clip '" + std::string(name) + "'");
    // The result is stored only after reading has succeeded, so a block that throws is read again
    // on the next call.
    if (!entry->second.parsed) entry->second.parsed = std::make_unique<Clip>(read_clip(entry->second.lines, *this));
    return *entry->second.parsed;
}

const Drawing* Library::find_drawing(std::string_view name) const {
    const auto entry = drawings_.find(name);
    // Unlike a clip, a missing drawing is no error: the caller must check for null.
    if (entry == drawings_.end()) return nullptr;
    if (!entry->second.parsed) entry->second.parsed = std::make_unique<Drawing>(read_drawing(entry->second.lines));
    return entry->second.parsed.get();
}

const std::string& Library::text(std::string_view name) const {
    const auto value = values_.find(name);
    if (value == values_.end()) throw ArtError("the art does not define '" + std::string(name) + "'");
    return value->second;
}

double Library::number(std::string_view name) const {
    return read_number(text(name));
}

std::vector<std::string_view> Library::images_of(std::string_view clip_name) const {
    std::set<const Clip*> seen;
    std::set<std::string_view> images;
    collect_images(clip(clip_name), seen, images);
    // The set gives each image once, in sorted order.
    return {images.begin(), images.end()};
}

} // namespace vandrel
