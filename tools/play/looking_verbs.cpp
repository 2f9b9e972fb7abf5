/*
 * Answers questions about the running game and checks the answers. value_of turns a name into
 * text, by a prefix such as "node:", by a fixed word, or else as a field of the state. expect,
 * until and print are built on it, and compare judges the text against what was wanted. The shot,
 * paint and looks verbs work on the painted frame instead. A check that fails is thrown as a
 * runtime_error, so a script need not test a result.
 */
#include "play/verbs.hpp"

#include "engine/words.hpp"
#include "game/level/tile_table.hpp"
#include "platform/desktop/screenshot.hpp"
#include "play/fields.hpp"
#include "play/plain_blocks.hpp"
#include "records/number.hpp"
#include "records/text.hpp"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>

namespace vandrel::play {
namespace {

std::string node_value(Table& table, std::string_view name) {
    // Only the last dot parts the node from its property, so "ground.walls.x" asks for x of
    // "ground.walls".
    const auto dot = name.rfind('.');
    const std::string_view property = name.substr(dot + 1);
    // Answered before the node is fetched, because a missing node is a valid answer here and find
    // gives a result that can be tested.
    if (property == "exists") return table.find(name.substr(0, dot)) ? "1" : "0";

    const Node& node = table.node(name.substr(0, dot));
    if (property == "text") return node.text();
    // Flags go in as doubles, so visible and playing read as 1 or 0.
    const std::map<std::string_view, double> numbers{{"x", node.x},
                                                     {"y", node.y},
                                                     {"alpha", node.alpha},
                                                     {"visible", node.visible},
                                                     {"picture", node.picture()},
                                                     {"playing", node.playing()},
                                                     {"scale_x", node.scale_x},
                                                     {"scale_y", node.scale_y},
                                                     {"rotation", node.rotation}};
    if (!numbers.contains(property)) throw std::runtime_error(fmt::format("a node has no '{}'", property));
    return number_text(numbers.at(property));
}

std::string sent_value(Table& table, std::string_view name) {
    const auto pieces = split(name, ":");
    const auto sent = table.server.sent_to(pieces[0]);
    if (pieces.size() == 1) return std::to_string(sent.size());
    // With one piece the answer is a count, which may be 0. With two it is a variable of the last
    // entry sent there, so an earlier entry that had the variable does not help if the last one
    // lacks it.
    const std::string* value = sent.empty() ? nullptr : sent.back()->variables.find(pieces[1]);
    if (!value) throw std::runtime_error(fmt::format("no '{}' was sent to {}", pieces[1], pieces[0]));
    return *value;
}

std::string played_value(Table& table, std::string_view name) {
    for (const Sound sound : all_sounds()) {
        // Searching the known sounds makes a misspelt name fail instead of reading as a count of
        // 0.
        if (sound_name(sound) == name) return std::to_string(table.played[sound]);
    }
    throw std::runtime_error(fmt::format("there is no sound '{}'", name));
}

Point knight_point(Table& table) {
    const Node& ground = table.node("ground");
    // Undoes the ground's offset and scale to get level coordinates: with the ground at x = -100,
    // scale 2 and the player at 60, the knight is at (60 + 100) / 2 = 80. Only scale_x is used, so
    // the ground must be scaled evenly.
    return (table.node("player").position() - ground.position()) * (1 / ground.scale_x);
}

// Whether the knight's way is blocked at the middle of a cell, as he tests it.
std::string solid_value(Table& table, std::string_view name) {
    const auto [column, row] = read_pair(name);
    const Node& ground = table.node("ground");
    const Point middle{(column + 0.5) * cell_size, (row + 0.5) * cell_size};
    // The way back from knight_point: level point 80 at scale 2 with the ground at -100 gives 60.
    // Either wall node alone is enough to block.
    const Point on_screen = ground.position() + middle * ground.scale_x;
    return table.node("ground.walls").hits(on_screen) || table.node("ground.walls2").hits(on_screen) ? "1" : "0";
}

// The share of the screen's 16-point blocks, beyond the level or inside it, that are bare, as painted.
std::string plain_value(Table& table, std::string_view where) {
    if (where != "beyond" && where != "inside") throw std::runtime_error(fmt::format("there is no 'plain:{}'", where));
    Game& game = table.game();
    const LevelRecord& level = game.state.level;
    // The leading 1.0 makes the products doubles, so large levels do not overflow int.
    const Rect world{0, 0, 1.0 * level.levelwidth * cell_size, 1.0 * level.levelheight * cell_size};
    if (world.empty()) throw std::runtime_error("the level has no cells");

    const int width = table.settings.device.width, height = table.settings.device.height;
    const Rect view = game.stage.view;
    const double to_pixels = width / view.width;
    const Rect on_stage = table.node("ground").stage_transform().apply(world);
    // The view's corner is taken off before scaling. With a view 400 wide from x = 10 on a device
    // 800 wide, a level edge at stage x = 30 falls on pixel (30 - 10) * 2 = 40.
    const Rect in_pixels{(on_stage.x - view.x) * to_pixels, (on_stage.y - view.y) * to_pixels,
                         on_stage.width * to_pixels, on_stage.height * to_pixels};
    const std::vector<std::uint32_t> pixels = table.painter.pixels(game.draw(), view, width, height);
    constexpr double block_points = 16;
    // At 2 pixels to a point a block is 32 pixels wide. The lower limit of 1 keeps it from
    // rounding to 0 on a very small device.
    const PlainShare share = plain_share({width, height, pixels}, in_pixels,
                                         std::max(1, static_cast<int>(std::lround(block_points * to_pixels))));
    const double percent = where == "beyond" ? share.beyond : share.inside;
    // A negative share means that no block could be measured, which must not pass for 0% bare.
    if (percent < 0) throw std::runtime_error(fmt::format("no block of the screen lies wholly {} the level", where));
    return fmt::format("{:.1f}", percent);
}

// How warm the warmest pixel of a cell of the level, or of the middle of a node's box, is as painted: its red less its
// blue. A burning crack is far above the dark's deep blue and the night's.
std::string warmth_value(Table& table, std::string_view cell) {
    Game& game = table.game();
    const int width = table.settings.device.width, height = table.settings.device.height;
    const Rect view = game.stage.view;
    const double to_pixels = width / view.width;
    Rect on_stage;
    // Two pieces parted by a comma are a cell, column first; anything else is taken as a node's
    // name.
    if (split(cell, ",").size() == 2) {
        const auto [column, row] = read_pair(cell);
        on_stage = table.node("ground").stage_transform().apply(
            Rect{1.0 * column * cell_size, 1.0 * row * cell_size, 1.0 * cell_size, 1.0 * cell_size});
    } else {
        const Node& node = table.node(cell);
        const Rect box = node.stage_transform().apply(node.local_bounds());
        // The amount is negative, so the box shrinks: a box of 40 by 80 is grown by -10, which
        // leaves its edges out of the measure.
        on_stage = box.grown(-std::min(box.width, box.height) / 4);
    }
    const auto pixel = [&](double at, double from) { return static_cast<int>(std::lround((at - from) * to_pixels)); };
    // Clamping to the picture keeps the index into pixels in range. A cell that is partly off the
    // screen is judged by the part that shows, and one with no pixel left is an error.
    const int left = std::max(pixel(on_stage.x, view.x), 0), right = std::min(pixel(on_stage.right(), view.x), width);
    const int top = std::max(pixel(on_stage.y, view.y), 0), bottom = std::min(pixel(on_stage.bottom(), view.y), height);
    if (left >= right || top >= bottom) throw std::runtime_error(fmt::format("the cell {} is not on the screen", cell));
    const std::vector<std::uint32_t> pixels = table.painter.pixels(game.draw(), view, width, height);
    // No difference can be below 0 - 255, so the first pixel always sets or equals this. A pixel
    // of 0xff8020 gives 255 - 32 = 223; the top byte is not masked off, so it must be 0.
    int warmest = -255;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const std::uint32_t colour = pixels[static_cast<std::size_t>(y) * width + x];
            warmest = std::max(warmest, static_cast<int>(colour >> 16) - static_cast<int>(colour & 0xff));
        }
    }
    return std::to_string(warmest);
}

// The words on the screen, with a blank between lines.
std::string words_in_view(Game& game) {
    std::string words;
    for (const DrawCommand& command : game.draw()) {
        // The blank follows every text, the last one too, so "GAME" and "OVER" become "GAME OVER "
        // and a phrase can be matched across two texts.
        if (command.kind == DrawCommand::Kind::text) words += command.text + " ";
    }
    return words;
}

void describe(const Node& node, std::string& out) {
    // Each node opens a bracket that closes after its children, so the text changes when a node
    // moves to another parent. Hidden nodes are included, but text is written only for nodes that
    // have a field.
    fmt::format_to(std::back_inserter(out), "({} {} {} {} {} {} {} {} {} {} {}", node.clip_name(), node.name(),
                   node.picture(), node.x, node.y, node.scale_x, node.scale_y, node.rotation, node.alpha, node.visible,
                   node.field() ? node.text() : "");
    for (const Node* child : node.children()) describe(*child, out);
    out += ')';
}

std::string digest(Game& game) {
    std::string all = dump_fields(game.state);
    describe(game.stage.root(), all);
    std::uint64_t hash = 0xcbf29ce484222325;
    // The cast stops bytes above 0x7f from being sign-extended into the high bits where char is
    // signed. Each byte is mixed in before the multiplication, so order matters, and dump_fields
    // must keep its order for digests to agree.
    for (const char byte : all) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3;
    // The h in front keeps a hash made of digits alone from having the form of a number.
    return fmt::format("h{:016x}", hash);
}

bool compare(const std::string& found, const std::string& relation, const std::string& wanted) {
    // Tested before any reading as numbers, so "12" has "1".
    if (relation == "has") return found.find(wanted) != found.npos;
    const double left = to_number(found);
    const double right = to_number(wanted);
    // Both sides must be numbers for a numeric comparison: "10" is then greater than "9", and
    // "1.0" equals "1". If either is a word or empty, they are ordered as text, where "10" comes
    // before "9".
    const bool numbers = !found.empty() && !wanted.empty() && !std::isnan(left) && !std::isnan(right);
    const std::partial_ordering order = numbers ? left <=> right : std::partial_ordering(found <=> wanted);
    if (relation == "==") return order == 0;
    if (relation == "!=") return order != 0;
    if (relation == "<") return order < 0;
    if (relation == "<=") return order <= 0;
    if (relation == ">") return order > 0;
    if (relation == ">=") return order >= 0;
    // Numbers may differ by up to 0.01, so 2.005 passes for 2; text must match exactly.
    if (relation == "~") return numbers ? std::abs(left - right) <= 0.01 : order == 0;
    if (relation == "lacks") return found.find(wanted) == found.npos;
    throw std::runtime_error("there is no comparison '" + relation + "'");
}

} // namespace

std::string value_of(Table& table, std::string_view name) {
    Game& game = table.game();
    // Cuts at the first colon only, so "sent:a:b" leaves "a:b" for sent_value to split. Without a
    // colon, npos + 1 wraps to 0 and rest is the whole name.
    const std::string_view rest = name.substr(name.find(':') + 1);
    if (name.starts_with("node:")) return node_value(table, rest);
    if (name.starts_with("sent:")) return sent_value(table, rest);
    if (name.starts_with("played:")) return played_value(table, rest);
    if (name.starts_with("count:")) return std::to_string(table.nodes_of(rest).size());
    if (name.starts_with("solid:")) return solid_value(table, rest);
    if (name.starts_with("plain:")) return plain_value(table, rest);
    if (name.starts_with("warmth:")) return warmth_value(table, rest);
    if (name == "scene") return std::string(scene_name(game.scene_id()));
    if (name == "step") return std::to_string(game.scene().step());
    if (name == "knight.x") return number_text(knight_point(table).x);
    if (name == "knight.y") return number_text(knight_point(table).y);
    if (name == "words") return words_in_view(game);
    if (name == "music") return table.audio.music;
    if (name == "volume") return number_text(table.audio.volume);
    if (name == "page") return table.browser.page;
    if (name == "digest") return digest(game);
    // Fields come last, so a field named like one of the words above, such as "step", could not be
    // reached.
    if (const auto field = read_field(game.state, name)) return *field;
    throw std::runtime_error(fmt::format("there is no field '{}'", name));
}

void expect(Table& table, Arguments arguments) {
    const std::string found = value_of(table, arguments[0]);
    if (compare(found, arguments[1], arguments[2])) return;
    throw std::runtime_error(
        fmt::format("expected {} {} {}, found {}", arguments[0], arguments[1], arguments[2], found));
}

void until(Table& table, Arguments arguments) {
    if (arguments.size() > 3 && arguments[3] != "within") throw std::runtime_error("expected 'within N'");
    const auto holds = [&] {
        const std::string& name = arguments[0];
        // What is waited for may not have been made or sent yet.
        if (name.starts_with("node:") && !name.ends_with(".exists") && !table.find(name.substr(5, name.rfind('.') - 5)))
            return false;
        // Only the form with a variable needs this guard, since sent_value throws when there is
        // nothing to look in. The plain count simply reads 0 until something is sent.
        if (const auto pieces = split(name, ":");
            pieces[0] == "sent" && pieces.size() == 3 && table.server.sent_to(pieces[1]).empty())
            return false;
        return compare(value_of(table, name), arguments[1], arguments[2]);
    };
    // The condition is tested before each tick, so nothing ticks if it holds already. With "within
    // 3" it is tested before three ticks, and the expect below tests once more after the third,
    // then throws with the value found if it still fails. Without a limit the wait is up to 600
    // ticks.
    for (int left = arguments.size() > 3 ? read_whole(arguments[4]) : 600; left > 0 && !holds(); --left) table.tick();
    expect(table, arguments);
}

void print(Table& table, Arguments arguments) {
    fmt::print("{} = {}\n", arguments[0], value_of(table, arguments[0]));
}

void shot(Table& table, Arguments arguments) {
    const Game& game = table.game();
    // A bare file name has an empty parent path, so there is no folder to create.
    if (const auto folder = std::filesystem::path(arguments[0]).parent_path(); !folder.empty())
        std::filesystem::create_directories(folder);
    table.painter.save(game.draw(), game.stage.view, table.settings.device.width, table.settings.device.height,
                       arguments[0]);
}

// Ticks, painting each frame in software over the last as a window does, so that the checks that look at the screen
// after it see a painter that has kept pictures from the frames before.
void paint(Table& table, Arguments arguments) {
    for (int left = read_whole(arguments[0]); left > 0; --left) {
        table.tick();
        const Game& game = table.game();
        table.painter.paint(game.draw(), game.stage.view, table.settings.device.width, table.settings.device.height);
    }
}

// The frame as painted in software, pixel for pixel against a reference picture. The tests play from the project's
// root.
void looks(Table& table, Arguments arguments) {
    const Game& game = table.game();
    const int width = table.settings.device.width, height = table.settings.device.height;
    const std::vector<std::uint32_t> pixels = table.painter.pixels(game.draw(), game.stage.view, width, height);
    // An empty text means that the picture matches; otherwise the text says what differs and
    // becomes the error.
    if (const std::string differs = against_reference(pixels, width, height, arguments[0]); !differs.empty())
        throw std::runtime_error(differs);
}

} // namespace vandrel::play
