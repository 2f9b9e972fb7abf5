#include "platform/web/frame.hpp"

#include "engine/pixels.hpp"

namespace vandrel {

std::string picture_address(std::string_view image) {
    return "art/" + std::string(image);
}

namespace {

// How the page lays a command's paint: 0 over the scene, 1 added to it, 2 as the night's dark, 3 as light on the dark.
int laying_of(const DrawCommand& command) {
    using Shine = DrawCommand::Shine;
    if (command.shine == Shine::dark) return 2;
    if (command.shine == Shine::light) return 3;
    return command.glow ? 1 : 0;
}

} // namespace

void PackedFrame::pack(const DrawList& list, const Rect& view, const Transform& to_pixels) {
    using Kind = DrawCommand::Kind;
    numbers.clear();
    words.clear();
    const auto add = [this](auto... values) { (numbers.push_back(static_cast<float>(values)), ...); };

    for (const DrawCommand& command : list) {
        Transform place = to_pixels * command.transform;
        Rect box = command.box;
        if (command.kind != Kind::text && place.upright()) {
            // On whole pixels tiles meet without a seam. Only the mirroring is left to the transform.
            const Transform mirror{std::copysign(1.0, place.a), 0, 0, std::copysign(1.0, place.d)};
            box = mirror.apply(on_whole_pixels(place.apply(box)));
            place = mirror;
        }
        const Rect clip = on_whole_pixels(to_pixels.apply(command.crop ? command.crop->intersected(view) : view));
        if (box.empty() || clip.empty()) continue;

        add(static_cast<int>(command.kind), hex_of(command.color), command.color.alpha / 255.0, laying_of(command));
        add(command.outline ? hex_of(*command.outline) : -1);
        add(box.x, box.y, box.width, box.height);
        add(place.a, place.b, place.c, place.d, place.tx, place.ty);
        add(clip.x, clip.y, clip.width, clip.height);
        words += command.kind == Kind::image ? picture_address(command.image) : command.text.c_str();
        words += '\0';
    }
}

} // namespace vandrel
