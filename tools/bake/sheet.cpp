/*
 * Puts captioned pictures of a clip, or the drawings of an SVG file, on one PNG. An SVG subject is
 * first turned into a clip with a picture for each drawing that can be painted. The clip is baked
 * into a temporary folder and loaded again from there. Each chosen picture is then played on a
 * stage of its own and kept as a cell, a draw list with the box that it covers. Last, the cells
 * are scaled and set out in rows in a single list, which is saved.
 */
#include "bake/sheet.hpp"

#include "bake/raster.hpp"

#include "engine/clip.hpp"
#include "engine/font.hpp"
#include "engine/painting.hpp"
#include "engine/stage.hpp"
#include "engine/words.hpp"
#include "platform/desktop/screenshot.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace vandrel::bake {
namespace {

constexpr double sheet_width = 1900;
constexpr double margin = 8;
constexpr double caption_size = 13;
// What is shown of a picture that is larger than any screen.
constexpr Rect farthest{-4000, -4000, 12000, 12000};

// The paint and the box stay in the stage's coordinates, with the clip's origin at 0,0, until
// set_out moves them to their place on the sheet.
struct Cell {
    std::string caption;
    DrawList paint;
    Rect box;
};

DrawCommand fill(const Rect& box, Color color) {
    return {.box = box, .color = color};
}

// Hit shapes in red, the bounds in blue and the origin in black.
void mark_shapes(const Node& node, Cell& cell) {
    const Rect bounds = node.bounds().intersected(farthest);
    cell.box = cell.box.united(bounds);
    // Keeps the number of hit tests down for large clips. A box 900 wide is tested in squares of
    // 3, so 300 to a row, and one under 600 wide in squares of 1. The middle of a square decides
    // for the whole of it.
    const double grain = std::max(1.0, std::floor(cell.box.width / 300));
    for (double y = std::floor(cell.box.y); y < cell.box.bottom(); y += grain) {
        for (double x = std::floor(cell.box.x); x < cell.box.right(); x += grain) {
            if (node.hits({x + grain / 2, y + grain / 2}))
                cell.paint.push_back(fill({x, y, grain, grain}, {255, 0, 0, 90}));
        }
    }
    // The right and bottom lines lie just outside the bounds. They still show because set_out
    // crops a cell 2 units beyond its box.
    for (const Rect& side :
         {Rect{bounds.x, bounds.y, bounds.width, 1}, Rect{bounds.x, bounds.bottom(), bounds.width, 1},
          Rect{bounds.x, bounds.y, 1, bounds.height}, Rect{bounds.right(), bounds.y, 1, bounds.height}}) {
        cell.paint.push_back(fill(side, Color::rgb(0x0030ff)));
    }
    cell.paint.push_back(fill({-1.5, -1.5, 3, 3}, Color::rgb(0)));
}

Cell draw_picture(const Library& library, const std::string& clip, int picture, const SheetOptions& options) {
    Stage stage(library);
    stage.view = farthest;
    Node& node = stage.root().add(clip, picture, {});
    for (const std::string& look : options.looks) {
        const auto sides = pieces_of(look, '=');
        if (sides.size() != 2) throw std::runtime_error("a look is NAME=PICTURE");
        node.set_look(sides[0], read_whole(sides[1]));
    }
    // The looks are set before the first tick, so the children play with them in place. With 0
    // ticks the clip is drawn as it was added.
    for (int tick = 0; tick < options.ticks; ++tick) {
        stage.begin_tick();
        stage.advance_clips();
    }

    // The clip as it is drawn, without the backdrops that a window would carry on to its edges.
    Cell cell{.caption = std::to_string(picture), .paint = Painting::of(stage.root(), stage.view)};
    for (const auto& [label, at] : library.clip(clip).labels) {
        if (at == picture) cell.caption += " " + label;
    }
    for (const DrawCommand& command : cell.paint) {
        Rect box = command.box;
        // The y of a text is its baseline, not its top. At y 20 and height 10 the box runs from 10
        // to 23, which leaves room for the parts of letters below the line.
        if (command.kind == DrawCommand::Kind::text) box = {box.x, box.y - box.height, box.width, box.height * 1.3};
        // A crop is in stage coordinates, so the command's transform comes first. What is cropped
        // away does not widen the cell.
        cell.box = cell.box.united(command.transform.apply(box).intersected(command.crop.value_or(farthest)));
    }
    // Shapes can give a box to a picture that paints nothing. If the bounds are empty too, the box
    // stays empty and draw_sheet drops the cell.
    if (options.shapes && !cell.box.united(node.bounds()).empty()) mark_shapes(node, cell);
    return cell;
}

// Takes the smallest of three scales: 2, the one at which the cells' area comes to about 1900 by
// 1300, and the one at which the widest cell fits in a row. A hundred cells of 200 by 200 count as
// 216 by 232 each, which gives about 0.7. There must be at least one cell.
double fitting_scale(const std::vector<Cell>& cells) {
    double area = 0;
    double widest = 0;
    for (const Cell& cell : cells) {
        area += (cell.box.width + 2 * margin) * (cell.box.height + 4 * margin);
        widest = std::max(widest, cell.box.width);
    }
    return std::min({2.0, std::sqrt(sheet_width * 1300 / area), (sheet_width - 2 * margin) / widest});
}

// Sets the cells out in rows, and gives the box that they fill.
Rect set_out(const std::vector<Cell>& cells, double scale, const Font& font, DrawList& list) {
    Rect filled{0, 0, 1, 1};
    Point at{margin, margin};
    for (const Cell& cell : cells) {
        const double caption_width = font.width(cell.caption, caption_size);
        const double width = std::max(cell.box.width * scale, caption_width);
        // The first cell of a row is placed even if it is wider than the sheet. A new row starts
        // below the lowest cell so far, whose margin is already part of the filled box.
        if (at.x > margin && at.x + width > sheet_width) at = {margin, filled.bottom()};
        list.push_back({.kind = DrawCommand::Kind::text,
                        .box = {at.x, at.y + caption_size, caption_width, caption_size},
                        .color = Color::rgb(0),
                        .text = cell.caption});

        const Point corner{at.x, at.y + caption_size + 4};
        // Brings the top left of the cell's box to the corner. With a box at -50,-20, a scale of 2
        // and the corner at 8,25, the shift is 108,65.
        const Transform placed = Transform::placed(corner - Point{cell.box.x, cell.box.y} * scale, scale, scale);
        for (DrawCommand command : cell.paint) {
            command.transform = placed * command.transform;
            // The crop does not go through the command's own transform, so it is moved by the
            // cell's placement alone.
            command.crop = placed.apply(command.crop.value_or(farthest).intersected(cell.box.grown(2)));
            list.push_back(std::move(command));
        }
        filled = filled.united(Rect{corner.x, corner.y, width, cell.box.height * scale}.grown(margin));
        at.x = std::ceil(at.x + width + margin);
    }
    return filled;
}

// A clip with one picture for each drawing of a file. Parts that only work inside another drawing are left out:
// those that lack a colour, and bare shapes that other drawings stroke or fill.
std::string clip_of_drawings(Bakery& bakery, const std::string& file, const fs::path& scratch) {
    std::string text = "clip SheetOfDrawings\n";
    int picture = 0;
    for (const std::string& id : bakery.drawings().drawings_in(file)) {
        std::string document;
        try {
            document = bakery.drawings().document(id);
            // A trial whose result is not kept: it throws for a drawing that cannot be painted,
            // before the picture number goes up, so the numbers have no gaps.
            rasterise(document, scratch);
            text += fmt::format("picture {} {}\ndraw {}\n", ++picture, id, id);
        } catch (const std::runtime_error& error) {
            if (document.empty()) fmt::print(stderr, "left out: {}\n", error.what());
            else fmt::print(stderr, "left out: drawing '{}': {}\n", id, error.what());
        }
    }
    bakery.add_clips(text);
    return "SheetOfDrawings";
}

} // namespace

void draw_sheet(Bakery& bakery, std::string subject, const fs::path& png, const SheetOptions& options) {
    // The process number keeps sheets that are drawn at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / fmt::format("vandrel-sheet-{}", getpid());
    if (subject.ends_with(".svg")) {
        fs::create_directories(folder);
        subject = clip_of_drawings(bakery, subject, folder);
    }
    const std::string clip = bakery.bake({subject}, folder).front();
    const Library library(read_file(folder / "clips.txt"));

    std::vector<Cell> cells;
    for (int picture = options.from; picture <= std::min(options.to, library.clip(clip).pictures);
         picture += options.every) {
        if (Cell cell = draw_picture(library, clip, picture, options); !cell.box.empty())
            cells.push_back(std::move(cell));
    }
    if (!cells.empty()) {
        // The background comes first in the list, so it lies beneath the cells.
        DrawList list{fill(farthest, read_color(options.background))};
        const Rect view =
            set_out(cells, options.scale > 0 ? options.scale : fitting_scale(cells), library.font(), list);
        const int width = static_cast<int>(view.right());
        const int height = static_cast<int>(view.bottom());
        Screenshots(folder).save(list, {0, 0, double(width), double(height)}, width, height, png);
    }
    fs::remove_all(folder);
    if (cells.empty()) throw std::runtime_error("'" + subject + "' shows nothing");
}

} // namespace vandrel::bake
