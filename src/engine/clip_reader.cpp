/*
 * Turns the text of baked art into clips and drawings. For a clip, read_clip hands each line to
 * one ClipReader, whose state makes the order of lines matter: a "picture" line sets the range for
 * the boxes, shapes and layers after it, and a movement line acts on the latest layer. finish
 * comes last and only once, as it completes the clip and moves it out.
 */
#include "engine/clip.hpp"

#include "engine/layer_reader.hpp"
#include "engine/library.hpp"
#include "engine/words.hpp"

#include <algorithm>

namespace vandrel {
namespace {

Shape read_shape(Words words) {
    const std::string_view kind = word_at(words, 1);
    if (kind == "rect" || kind == "oval")
        return {kind == "rect" ? Shape::Kind::rect : Shape::Kind::oval, read_rect(words, 2)};
    // The words "shape" and "polygon" and three corners of two numbers make 2 + 3 * 2 = 8.
    if (kind != "polygon" || words.size() < 8)
        throw ArtError("a shape is a rect, an oval or a polygon of three corners or more");

    std::vector<Point> corners;
    for (std::size_t i = 2; i < words.size(); i += 2) {
        corners.push_back({read_number(words[i]), read_number(word_at(words, i + 1))});
    }
    return Shape::polygon(std::move(corners));
}

class ClipReader {
public:
    explicit ClipReader(const Library& library) : library_(library) {}

    // The caller must pass at least one word; read_clip skips blank lines for this reason.
    void read(Words words) {
        const std::string_view command = words[0];
        if (command == "clip") clip_.name = word_at(words, 1);
        else if (command == "pictures") length_ = picture(word_at(words, 1));
        else if (command == "picture") read_range(words);
        else if (command == "label") clip_.labels[std::string(word_at(words, 2))] = picture(word_at(words, 1));
        else if (command == "sound") clip_.sounds.emplace(picture(word_at(words, 1)), word_at(words, 2));
        else if (command == "box") clip_.boxes.push_back({range_, read_rect(words, 1)});
        else if (command == "shape") clip_.shapes.push_back({range_, read_shape(words)});
        else if (command == "button") clip_.button = true;
        else if (command == "passive") clip_.passive = true;
        else if (command == "stop") {
            for (const std::string_view word : words.subspan(1)) clip_.stops.push_back(picture(word));
        } else if (command == "draw" || command == "child" || command == "fill" || command == "text") {
            clip_.layers.push_back(read_layer(words, library_));
            clip_.layers.back().range = range_;
        } else if (command == "key" || command == "wave" || command == "sway" || command == "drift") {
            if (clip_.layers.empty()) throw ArtError("there is no layer to move");
            read_movement(words, clip_.layers.back());
            // A key counts from its layer's first picture, so key 4 of a layer that starts on 5
            // lies on 5 + 4 - 1 = 8. Only an open range needs this, as a closed one has already
            // named its last picture.
            if (command == "key" && range_.last == PictureRange::open) reach(range_.first + read_whole(words[1]) - 1);
        } else {
            throw ArtError("unknown command '" + std::string(command) + "'");
        }
    }

    Clip finish() {
        // A given length wins even if a line names a later picture: "pictures 10" stays 10 when
        // something is put on 12.
        if (length_) clip_.pictures = *length_;
        std::sort(clip_.stops.begin(), clip_.stops.end());
        clip_.has_shapes = !clip_.shapes.empty();
        for (Layer& layer : clip_.layers) {
            measure(layer);
            // Looking one level down is enough, because a clip inside this one got its own flag
            // from the clips within it.
            clip_.has_shapes = clip_.has_shapes || (layer.clip && layer.clip->has_shapes);
        }
        // This waits until all layers are in place, as the runs keep their addresses. Moving the
        // clip out keeps those addresses valid, since a moved vector hands over its storage; a
        // copy would point into the old one.
        clip_.sort_layers();
        return std::move(clip_);
    }

private:
    // Unless it gives its length, a clip is as long as the last picture that it names.
    int reach(int number) {
        // The number PictureRange::open is refused because it marks a range without an end.
        if (number < 1 || number >= PictureRange::open) throw ArtError("pictures count from 1");
        clip_.pictures = std::max(clip_.pictures, number);
        return number;
    }

    int picture(std::string_view word) { return reach(read_whole(word)); }

    void read_range(Words words) {
        const std::string_view word = word_at(words, 1);
        // Starting from the default range leaves last open, which "all" and "5-" rely on. "5"
        // gives 5 to 5, and "5-9" gives 5 to 9. Words after the range are labels for its first
        // picture.
        range_ = {};
        if (word == "all") return;

        const auto dash = word.find('-');
        range_.first = picture(word.substr(0, dash));
        if (dash == word.npos) range_.last = range_.first;
        else if (dash + 1 < word.size()) range_.last = picture(word.substr(dash + 1));
        if (range_.last < range_.first) throw ArtError("the pictures run backwards");
        for (const std::string_view label : words.subspan(2)) clip_.labels[unquoted(label)] = range_.first;
    }

    const Library& library_;
    Clip clip_;
    PictureRange range_;
    std::optional<int> length_;
};

} // namespace

Clip read_clip(std::string_view lines, const Library& library) {
    ClipReader reader(library);
    // The heading is taken before the loop uses up the text, so that an error on a later line can
    // still say which clip it is in.
    const std::string_view heading = lines.substr(0, lines.find('\n'));
    while (!lines.empty()) {
        const std::string_view line = next_line(lines);
        try {
            if (const auto words = words_of(line); !words.empty()) reader.read(words);
        } catch (const ArtError& error) {
            throw ArtError(std::string(heading) + ", at '" + std::string(line) + "': " + error.what());
        }
    }
    return reader.finish();
}

// "drawing NAME X Y W H SLICE", then a line "patch X Y W H FILE|#COLOR" for each patch.
Drawing read_drawing(std::string_view lines) {
    const auto heading = words_of(next_line(lines));
    Drawing drawing{.box = read_rect(heading, 2), .slice = read_number(word_at(heading, 6))};
    while (!lines.empty()) {
        const auto words = words_of(next_line(lines));
        if (words.empty()) continue;
        const std::string_view paint = word_at(words, 5);
        Drawing::Patch& patch = drawing.patches.emplace_back(Drawing::Patch{.box = read_rect(words, 1)});
        // The image name is a view and not a copy, so the text that was read must outlive the
        // drawing. A patch of one colour leaves it empty.
        if (paint.starts_with('#')) patch.color = read_color(paint);
        else patch.image = paint;
    }
    return drawing;
}

} // namespace vandrel
