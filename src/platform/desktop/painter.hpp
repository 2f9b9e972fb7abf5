#pragma once

#include "engine/draw_list.hpp"
#include "platform/desktop/bitmap.hpp"
#include "platform/desktop/cache.hpp"
#include "platform/desktop/canvas.hpp"
#include "platform/desktop/lettering.hpp"
#include "platform/desktop/sdl.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace vandrel {

// Paints draw lists. A graphics card is left to stretch and turn textures. Without one, pictures are made in the shape
// in which they are shown, and copied and blended onto the surface in software.
class Painter {
public:
    // A renderer that a graphics card draws for, or what gives the surface on which each frame is painted in software.
    using Target = std::variant<SDL_Renderer*, std::function<SDL_Surface&()>>;

    // The folder holds the PNG files and font.otf.
    Painter(Target target, std::filesystem::path art_folder);

    // Paints the view as large as fits the renderer's output, on black.
    void paint(const DrawList& list, Rect view);

    void forget_textures() { sprites_ = {}, shrunk_ = {}, last_turned_.clear(); }

private:
    // The sides and the corner of a picture on its texture, in quarters of a pixel.
    using Shape = std::array<int, 6>;

    struct SpriteKey {
        Shape shape{};
        std::string_view image;
        std::string text;
        std::array<int, 2> inks{};

        auto operator<=>(const SpriteKey&) const = default;
    };

    struct Sprite {
        // The graphics card's, or the pixels that are painted in software.
        Texture texture;
        Bitmap picture{0, 0};
        int width = 0;
        int height = 0;
        bool opaque = false;
        // The command's colour and opacity are already in the texture or the pixels.
        bool tinted = false;
        // Where there is anything to copy or to blend in software.
        std::vector<Band> bands;

        std::size_t bytes() const { return sizeof(Pixel) * width * height + sizeof(Band) * bands.size(); }
    };

    // A rectangle of a picture that is copied to the screen unchanged in size, in software.
    struct Piece {
        SDL_Rect from;
        SDL_Rect to;
        Canvas::Mode mode;
    };

    // What is copied for a command in software.
    struct Copy {
        const Bitmap* picture = nullptr;
        Color tint;
        std::vector<Piece> pieces;
    };

    // A command as it will be painted. `place` maps the unit square to the pixels that the command covers.
    struct Job {
        const DrawCommand* command;
        Transform place;
        SDL_Rect clip;
        std::optional<Copy> copy;
        // A picture larger than the screen that turns is made only where nothing opaque lies over it.
        bool made_when_covered = false;
        // Where a large upright fill is laid, if not all of it: what no opaque paint above it covers.
        std::vector<SDL_Rect> areas;
        bool covered = false;
    };

    // Lays all of an upright fill, or only the areas given.
    void fill(const DrawCommand& command, const Transform& place, std::span<const SDL_Rect> areas);
    Copy copy_upright(const DrawCommand& command, const Transform& place);
    Copy copy_turned(const DrawCommand& command, const Transform& place, const Rect& visible);
    void stretch(const DrawCommand& command, const Transform& place);
    Copy copy(const Sprite& sprite, const DrawCommand& command, const SDL_Rect& target);
    void draw(const Copy& copy);
    void hide_covered(std::vector<Job>& jobs, int width, int height);

    template <class Reshape, class MakeWarp = std::nullptr_t>
    const Sprite& sprite(const DrawCommand& command, Shape shape, double height, Reshape reshape,
                         bool turns_large = false, MakeWarp warp = nullptr);
    Sprite upload(Bitmap bitmap, Color tint = {});
    // In software: takes over the pixels of the picture's last shape, where it has the same size.
    Sprite upload_warped(const Warp& warp, Color tint, std::optional<Sprite> before);
    void blend_as_painted(SDL_Texture* texture) const;
    bool tint_is_steady(const DrawCommand& command);

    // None when painting in software.
    SDL_Renderer* renderer_ = nullptr;
    std::function<SDL_Surface&()> surface_;
    bool software_;
    // While a frame is painted in software.
    std::optional<Canvas> canvas_;
    std::filesystem::path art_folder_;
    Lettering lettering_;
    Cache<std::string_view, Bitmap> decoded_;
    // Pictures shrunk to the size at which they turn.
    Cache<std::tuple<std::string_view, int, int>, Bitmap> shrunk_;
    Cache<SpriteKey, Sprite> sprites_;
    std::size_t texture_budget_ = 0;
    // The last shape in which each picture larger than the screen was made to turn.
    std::map<std::string_view, SpriteKey> last_turned_;
    // Where the bare ground shows in this frame.
    std::vector<SDL_Rect> ground_;
    // Bytes of textures and pictures let go of, for whatever reason, since the C library was last asked to give back
    // its free pages.
    std::size_t forgotten_ = 0;
    // For how many frames in a row a picture has had a colour and opacity, up to this frame and the last.
    std::map<std::tuple<std::string_view, int, int>, int> tint_ages_, last_tint_ages_;
};

} // namespace vandrel
