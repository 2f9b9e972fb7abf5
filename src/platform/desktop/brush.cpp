#include "platform/desktop/brush.hpp"

#include "engine/pixels.hpp"

#include <cmath>

namespace vandrel {

namespace {

constexpr std::size_t decoded_budget = 6 << 20;
// A picture that no new one needed for this many frames is read again from its file if it is ever needed.
constexpr unsigned decoded_frames = 2 * ticks_per_second;

} // namespace

std::size_t hash_value(const SpriteKey& key) {
    std::size_t seed = 0;
    boost::hash_combine(seed, key.shape);
    boost::hash_combine(seed, key.image);
    boost::hash_combine(seed, key.text);
    boost::hash_combine(seed, key.inks);
    boost::hash_combine(seed, key.size);
    return seed;
}

Sources::Sources(const std::filesystem::path& art_folder)
    : art_folder_(art_folder), lettering_(art_folder / "font.otf") {}

SpriteKey Sources::key(const DrawCommand& command, Shape shape, Color tint) {
    if (command.kind == DrawCommand::Kind::fill) return {shape};
    if (command.kind == DrawCommand::Kind::text)
        return {shape, {}, command.text, {hex_of(command.color), command.outline ? hex_of(*command.outline) : -1}};
    return {shape, command.image, {}, {hex_of(tint), tint.alpha}};
}

const Bitmap& Sources::image(std::string_view name) {
    // Room is made before a picture is read, not after: a screen's pictures read one after another, as when the view
    // zooms and each is made anew on every frame, never hold more than the budget at once, or than one larger alone.
    return decoded_.get(name, [&] {
        return load_png(art_folder_ / name, [&](std::size_t bytes) { decoded_.make_room(bytes, decoded_budget); });
    });
}

void Sources::finish() {
    decoded_.trim(decoded_budget);
    decoded_.forget_unused(decoded_frames);
}

Color tint_of(const DrawCommand& command) {
    return command.kind == DrawCommand::Kind::text ? Color{.alpha = command.color.alpha} : command.color;
}

int quarters(double length) {
    return static_cast<int>(std::copysign(std::ceil(std::abs(length) * 4 - 1e-6), length));
}

bool small_upright(const Transform& place, int width, int height) {
    const Rect whole = place.apply({0, 0, 1, 1});
    return place.upright() && whole.width * whole.height <= 2.0 * width * height;
}

bool larger_than(const Transform& place, const Rect& visible) {
    const Rect whole = place.apply({0, 0, 1, 1}).grown(1);
    return whole.width > visible.width || whole.height > visible.height;
}

SDL_Rect snap(const Rect& box) {
    const auto [x, y, width, height] = on_whole_pixels(box);
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)};
}

Rect rect_of(const SDL_Rect& box) {
    return {static_cast<double>(box.x), static_cast<double>(box.y), static_cast<double>(box.w),
            static_cast<double>(box.h)};
}

} // namespace vandrel
