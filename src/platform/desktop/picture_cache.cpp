/*
 * Turns bitmaps into tinted, numbered sprites and holds them to a byte budget set by the screen's
 * size. A frame runs from start to finish, which hands its tint ages and shown bytes on to the
 * next.
 */
#include "platform/desktop/picture_cache.hpp"

#include "engine/pixels.hpp"

#include <algorithm>
#include <utility>

namespace vandrel {

namespace {

// How many frames in a row a colour and opacity are shown before a picture is made with them.
constexpr int steady_frames = 4;

} // namespace

void PictureCache::start(int width, int height) {
    budget_ = screens_of_pictures * sizeof(Pixel) * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

void PictureCache::make_room() {
    sprites_.fit(std::max(budget_, last_shown_));
}

Sprite PictureCache::made(Bitmap bitmap, Color tint, std::span<const Span> painted) {
    bitmap = tinted(std::move(bitmap), tint);
    const bool opaque = bitmap.opaque();
    std::vector<Band> bands = bands_of(bitmap, painted);
    return {.picture = Picture(std::move(bitmap)),
            .serial = ++made_,
            .opaque = opaque,
            .tinted = tint != Color{},
            .bands = std::move(bands)};
}

Color PictureCache::steady_tint(const DrawCommand& command) {
    if (command.kind != DrawCommand::Kind::image || command.color == Color{}) return {};
    const std::tuple key{command.image, hex_of(command.color), int{command.color.alpha}};
    // Ages build on the last frame's map, so asking twice in one frame counts once. A tint first
    // seen in frame 1 is returned from frame 4 on; a frame without it starts the count over.
    return (tint_ages_[key] = last_tint_ages_[key] + 1) >= steady_frames ? command.color : Color{};
}

void PictureCache::finish() {
    last_tint_ages_ = std::exchange(tint_ages_, {});
    last_shown_ = sprites_.used();
    sprites_.trim(budget_);
    sprites_.forget_unused(picture_frames);
}

} // namespace vandrel
