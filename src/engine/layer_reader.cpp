/*
 * Turns lines of an art description, already split into words, into layers. read_layer makes a
 * layer from its line, read_movement adds keys and oscillations from the lines that follow, and
 * measure works out the extents once all of these are in. That order matters: keys start from the
 * resting placement that the options set, and the extents depend on the finished motion. An
 * unknown word or a missing value ends the reading with an ArtError.
 */
#include "engine/layer_reader.hpp"

#include "engine/library.hpp"
#include "engine/words.hpp"

#include <algorithm>

namespace vandrel {
namespace {

struct Option {
    std::string_view name;
    std::string_view value;
};

// Cuts at the first separator only. A bare word such as "glow" becomes a name with an empty value,
// since substr takes npos as "to the end".
Option option_of(std::string_view word, char separator = '=') {
    const auto cut = word.find(separator);
    return {word.substr(0, cut), cut == word.npos ? std::string_view() : word.substr(cut + 1)};
}

// Being noreturn, it can end functions that must return a value, such as choose and
// properties_named.
[[noreturn]] void unknown(std::string_view what, std::string_view word) {
    throw ArtError("unknown " + std::string(what) + " '" + std::string(word) + "'");
}

template <typename T>
T choose(std::string_view word, std::initializer_list<std::pair<std::string_view, T>> choices) {
    for (const auto& [name, value] : choices) {
        if (name == word) return value;
    }
    unknown("choice", word);
}

// Gives member pointers, so that callers can set or animate a property without knowing which.
// "scale" stands for two, and whatever is done with it is done to both axes.
std::vector<Property> properties_named(std::string_view name) {
    if (name == "x") return {&Placement::x};
    if (name == "y") return {&Placement::y};
    if (name == "scale") return {&Placement::scale_x, &Placement::scale_y};
    if (name == "sx") return {&Placement::scale_x};
    if (name == "sy") return {&Placement::scale_y};
    if (name == "rotate") return {&Placement::rotation};
    if (name == "alpha") return {&Placement::alpha};
    if (name == "picture") return {&Placement::picture};
    unknown("option", name);
}

// "follow" and "@name" work only on a layer without a name; on a named one they are looked up as a
// label and then read as a number. A label of the clip wins over a number.
void read_picture(Layer& layer, std::string_view value) {
    if (!layer.clip) throw ArtError("only a clip has pictures");
    const bool drawn = layer.name.empty();
    if (drawn && value == "follow") {
        layer.timing = Layer::Timing::follow;
    } else if (drawn && value.starts_with('@')) {
        layer.timing = Layer::Timing::look;
        layer.look = value.substr(1);
    } else {
        const auto label = layer.clip->labels.find(value);
        layer.timing = Layer::Timing::rest;
        layer.motion.rest.picture = label != layer.clip->labels.end() ? label->second : read_whole(value);
    }
}

// False means that the word is no text option, and read_option then tries it as a general one.
bool read_text_option(TextStyle& style, Option option) {
    using Align = TextStyle::Align;
    const auto [name, value] = option;
    if (name == "size") style.size = read_number(value);
    else if (name == "color") style.color = read_color(value);
    else if (name == "outline") style.outline = read_color(value);
    else if (name == "align")
        style.align = choose<Align>(value, {{"left", Align::left}, {"center", Align::center}, {"right", Align::right}});
    else if (name == "valign") style.from_top = choose<bool>(value, {{"top", true}, {"middle", false}});
    else if (name == "input") style.input = true;
    else if (name == "masked") style.masked = true;
    else if (name == "max") style.longest = read_whole(value);
    else return false;
    return true;
}

void read_option(Layer& layer, Option option) {
    if (layer.kind == Layer::Kind::text && read_text_option(layer.style, option)) return;
    const auto [name, value] = option;
    const std::vector<std::string_view> list = pieces_of(value, ',');
    // "phase=own" has to be tested before the plain "phase", which would try to read "own" as a
    // number.
    if (name == "w") layer.width = read_number(value);
    else if (name == "h") layer.height = read_number(value);
    else if (name == "tint") layer.tint = read_color(value);
    else if (name == "glow") layer.glow = true;
    else if (name == "dark") layer.shine = DrawCommand::Shine::dark;
    else if (name == "light") layer.shine = DrawCommand::Shine::light;
    else if (name == "passive") layer.passive = true;
    else if (name == "hidden") layer.hidden = true;
    else if (name == "crop") layer.crop = read_rect(list, 0);
    else if (name == "picture") read_picture(layer, value);
    else if (name == "phase" && value == "own") layer.own_phase = true;
    else if (name == "phase") layer.phase = read_whole(value);
    else if (name == "step") layer.step = {read_number(word_at(list, 0)), read_number(word_at(list, 1))};
    else if (name == "repeat") {
        layer.columns = read_whole(word_at(list, 0));
        layer.rows = read_whole(word_at(list, 1));
    } else if (name == "look") {
        // Reads pairs such as "open:3,shut:7", each a look's name and its picture.
        for (const std::string_view look : list)
            layer.looks.emplace_back(option_of(look, ':').name, read_whole(option_of(look, ':').value));
    } else {
        // Whatever is left must name a placement property: "scale=2" sets both resting scales to
        // 2, and an unknown name throws here.
        for (const Property property : properties_named(name)) layer.motion.rest.*property = read_number(value);
    }
}

void read_content(Layer& layer, std::string_view name, const Library& library) {
    // Only a layer without a name can be a drawing, so the name must be set before this runs. A
    // named one goes straight to the clips, even if a drawing is called the same.
    if (layer.name.empty() && (layer.drawing = library.find_drawing(name))) {
        layer.kind = Layer::Kind::drawing;
        return;
    }
    layer.kind = Layer::Kind::clip;
    // The layer keeps a pointer to the library's clip, so the library has to outlive it.
    layer.clip = &library.clip(name);
    // Set before the options are read, so that a "picture=" on the same line can still replace it.
    if (!layer.clip->stops.empty()) layer.timing = Layer::Timing::until_stop;
}

void add_key(Motion& motion, Property property, Track::Key key) {
    auto track = std::find_if(motion.tracks.begin(), motion.tracks.end(),
                              [&](const Track& other) { return other.property == property; });
    if (track == motion.tracks.end()) {
        // A new track starts from the resting value at picture 1. With x=10 at rest, a first key
        // of x=30 at picture 5 gives the keys 1: 10 and 5: 30. The iterator is taken anew because
        // insert may move the tracks.
        track = motion.tracks.insert(track, {property, {{1, motion.rest.*property, Ease::linear}}});
    }
    // A later key for the same picture replaces the earlier one, the starting key at picture 1
    // included. Inserting before the first later picture then keeps the keys sorted.
    std::erase_if(track->keys, [&](const Track::Key& other) { return other.picture == key.picture; });
    const auto later = std::find_if(track->keys.begin(), track->keys.end(),
                                    [&](const Track::Key& other) { return other.picture > key.picture; });
    track->keys.insert(later, key);
}

void read_key(Words words, Layer& layer) {
    const int picture = read_whole(word_at(words, 1));
    Ease ease = Ease::smooth;
    // The ease is found in a pass of its own, so it holds for all the properties of the line,
    // wherever it stands among them. If there are several, the last one counts.
    for (const std::string_view word : words.subspan(2)) {
        if (option_of(word).name != "ease") continue;
        ease = choose<Ease>(option_of(word).value, {{"smooth", Ease::smooth},
                                                    {"linear", Ease::linear},
                                                    {"in", Ease::in},
                                                    {"out", Ease::out},
                                                    {"back", Ease::back},
                                                    {"bounce", Ease::bounce},
                                                    {"hold", Ease::hold}});
    }
    for (const std::string_view word : words.subspan(2)) {
        const auto [name, value] = option_of(word);
        if (name == "ease") continue;
        // A keyed picture takes over from the timing the layer had, such as running until a stop.
        if (name == "picture") layer.timing = Layer::Timing::rest;
        for (const Property property : properties_named(name)) {
            add_key(layer.motion, property, {picture, read_number(value), ease});
        }
    }
}

} // namespace

// Reading past the end throws instead of being undefined, and a successful call also proves that
// the words before this index exist.
std::string_view word_at(Words words, std::size_t index) {
    if (index >= words.size()) throw ArtError("a value is missing");
    return words[index];
}

Rect read_rect(Words words, std::size_t index) {
    const auto number = [&](std::size_t offset) { return read_number(word_at(words, index + offset)); };
    return {number(0), number(1), number(2), number(3)};
}

// Needs at least one word. A "child" or "text" line has a name before its content; the others have
// the content right after the command.
Layer read_layer(Words words, const Library& library) {
    const std::string_view command = words[0];
    const bool named = command == "child" || command == "text";
    const std::string_view content = word_at(words, named ? 2 : 1);

    Layer layer;
    // A "-" leaves the name empty, which lets the layer be a drawing and follow another picture.
    if (named && words[1] != "-") layer.name = words[1];
    if (command == "fill") {
        layer.color = read_color(content);
    } else if (command == "text") {
        layer.kind = Layer::Kind::text;
        layer.text = unquoted(content);
    } else {
        read_content(layer, content, library);
    }
    // The content comes first, since "picture=" needs the clip and text options need the kind.
    // word_at has already proved that there are enough words for subspan.
    for (const std::string_view word : words.subspan(named ? 3 : 2)) read_option(layer, option_of(word));

    // Checked after all the options, as w= and h= may stand anywhere. Drawings and clips bring
    // their own size.
    const bool sized = layer.width > 0 && layer.height > 0;
    if (!layer.drawing && !layer.clip && !sized) throw ArtError("a fill or text needs w= and h=");
    return layer;
}

void read_movement(Words words, Layer& layer) {
    if (words[0] == "key") return read_key(words, layer);

    using Kind = Oscillation::Kind;
    // Throws for any other command. "wave x 5 40" reads as a size of 5, a period of 40 and a phase
    // of 0.
    const Kind kind = choose<Kind>(words[0], {{"wave", Kind::wave}, {"sway", Kind::sway}, {"drift", Kind::drift}});
    const double size = read_number(word_at(words, 2));
    const double period = words.size() > 3 ? read_number(words[3]) : 0;
    const double phase = words.size() > 4 ? read_number(words[4]) : 0;
    // Only a drift may leave out its period.
    if (kind != Kind::drift && period <= 0) throw ArtError("a period above 0 is missing");
    // Waves are kept apart from sways and drifts, which go to the ambient list. words[1] exists,
    // because the size after it was read.
    for (const Property property : properties_named(words[1])) {
        (kind == Kind::wave ? layer.motion.waves : layer.motion.ambient)
            .push_back({kind, property, size, period, phase});
    }
}

// Call it after all options and movements, for it asks whether the motion is still.
void measure(Layer& layer) {
    // An unnamed clip that rests on one picture needs only that picture's extent; any other may
    // come to show all its pictures.
    const bool one_picture = layer.timing == Layer::Timing::rest && layer.name.empty() && layer.motion.still();
    if (!layer.clip) layer.content_extent = layer.own_box();
    else if (one_picture) layer.content_extent = layer.clip->extent(layer.inner_picture(1, layer.motion.rest));
    else layer.content_extent = layer.clip->extent();

    // The order counts: the repeats are laid out, the crop cuts them, and the motion then sweeps
    // what is left. content_extent itself stays uncropped and covers a single copy.
    const Rect all = layer.repeated(layer.content_extent);
    layer.extent = layer.motion.sweep(layer.crop ? all.intersected(*layer.crop) : all);
}

} // namespace vandrel
