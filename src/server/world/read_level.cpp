/*
 * Reads a level, or a yard, into a Level and the record that is stored for it. `read_level_entry`
 * runs its steps in an order that matters: the map and the plain settings come before the exits,
 * store fields, signs and chests, and the minimap's picture after the exits, because later steps
 * use what earlier ones set. Several settings share one field of the record, and the readers below
 * decide which may go together. `level_fault` then judges the record as a whole.
 */
#include "records/look_code.hpp"
#include "records/number.hpp"
#include "records/text.hpp"
#include "server/world/readers.hpp"
#include "server/world/tiles.hpp"

#include <fmt/format.h>

namespace vandrel::server {
namespace {

const std::vector<std::string_view> level_keys{
    "map",      "legend", "ground", "shade",  "type",       "prize",      "music",   "night_music", "title",
    "extra1",   "extra2", "signs",  "chests", "stores",     "night_bats", "course",  "water",       "theme",
    "leave_at", "stars",  "shard",  "lines",  "final_zone", "villagers",  "minimap", "return_to"};

constexpr int back_where_entered = 99;
constexpr OneBased<int, World::plot_count> plot_sides{{21, 25, 29, 29}};

// A level without a type gets 0. An entry that is not a text goes to `number`, which also refuses
// a list or a flag.
int read_type(const Entry* type) {
    if (!type) return 0;
    if (!type->is_text()) return type->number();
    if (type->text() == "town") return Level::town_type;
    if (type->text() == "tutorial") return Level::tutorial_type;
    type->fail("must be \"town\", \"tutorial\" or an order's code");
}

// The second extra exit, the title sign and the mark of an order's last zone share two stored fields.
void read_ways_out(const Entry& own, const Layers& settings, Level& level) {
    LevelString& record = level.record;
    if (const Entry* title = settings.find("title")) {
        record.levelextra2 = title->list(1, 2).front().text();
        record.levelextra2area = title->list(1, 2).size() == 2 ? title->list(2, 2).back().text() : "";
    }
    if (const Entry* extra = settings.find("extra1")) {
        level.extra1 = read_place(*extra);
        record.levelextra1 = std::to_string(level.extra1->code);
        record.levelextra1area = level.extra1->area;
    }
    if (const Entry* extra = settings.find("extra2")) {
        // Only the level's own `title` clashes: one inherited from farther tables gives way, and
        // the lines below write over both its fields.
        if (own.find("title") || settings.flag("final_zone")) extra->fail("cannot go with `title` or `final_zone`");
        level.extra2 = read_place(*extra);
        record.levelextra2 = std::to_string(level.extra2->code);
        record.levelextra2area = level.extra2->area;
    }
    if (settings.flag("final_zone")) record.levelextra2area = "finalzone";
    if (const Entry* spot = settings.find("return_to")) {
        if (spot->text() != "test" && spot->text() != "atstart") spot->fail("must be \"test\" or \"atstart\"");
        if (settings.flag("final_zone")) spot->fail("cannot go with `final_zone`, whose mark it would take");
        if (settings.find("extra2")) spot->fail("cannot go with `extra2`, whose area it would take");
        record.levelextra2area = spot->text();
    }

    record.levelexitarea = back_where_entered;
    if (const Entry* position = settings.find("leave_at")) {
        record.levelexitarea = 1;
        record.levelexitareax = position->list(2, 2)[0].number(-100'000, 100'000);
        record.levelexitareay = position->list(2, 2)[1].number(-100'000, 100'000);
    }
}

// The five store fields also carry a level's bats, course, water, theme and star shard.
void read_store_fields(const Layers& settings, Level& level) {
    auto& fields = level.record.store;
    // The first claim on a field holds, and a later one fails with what is there. An empty value
    // or "0" claims nothing, so a 0 in `stores` leaves its mat free for a guest: stores [0, 7] put
    // 7 in field 2 and leave field 1 open to `course`.
    const auto claim = [&](int field, const Entry& entry, const std::string& value) {
        if (value.empty() || value == "0") return;
        if (fields[field] != "0") entry.fail(fmt::format("needs store{}, which holds {}", field, fields[field]));
        fields[field] = value;
    };
    int mat = 0;
    for (const Entry& store : settings.list("stores", 5)) {
        claim(++mat, store, store.text_or_number());
        if (store.number() != 0) level.stores.push_back({mat, store.number(), store.where()});
    }
    if (settings.flag("night_bats")) claim(1, *settings.find("night_bats"), "noc");

    // `theme` and `stars` both want field 4, so the second to claim it fails; `course` likewise
    // meets `night_bats` in field 1. The stores have claimed their fields by now, so a clash with
    // one is reported at the guest.
    constexpr std::pair<std::string_view, int> guests[]{
        {"course", 1}, {"water", 2}, {"theme", 4}, {"stars", 4}, {"shard", 5}};
    for (const auto& [key, field] : guests) {
        if (const Entry* entry = settings.find(key)) claim(field, *entry, entry->text_or_number());
    }
    if (fields[4] == "deadlands") fields[4] = "DEADLANDS"; // a small "a" would cut the stored word
}

// A chest's content is an item, or 1000 or 1001 for a pick from the loot; the level's prize from 900 is the item
// that its chests hold.
void read_signs_and_chests(const Layers& settings, Level& level) {
    constexpr int first_pick = 1000, first_super_item = 900;
    LevelString& record = level.record;
    int sign = 0;
    for (const Entry& text : settings.list("signs", 3)) record.messagetext[++sign] = text.text();
    int slot = 0;
    for (const Entry& chest : settings.list("chests", 5)) {
        const Entry& content = chest.list(2, 2)[1];
        record.treasure[++slot] = chest.list(2, 2)[0].number(0, 400);
        record.treasuretype[slot] = std::to_string(content.number(0, 1001));
        // A 0 and the picks 1000 and 1001 are no items, so only 1 to 999 are noted.
        if (within(content.number(), 1, first_pick - 1)) level.items.push_back({content.number(), content.where()});
    }
    // Relies on `levelprize`, which the caller must have set before this.
    if (const Entry* prize = settings.find("prize"); prize && record.levelprize >= first_super_item)
        level.items.push_back({record.levelprize, prize->where()});
}

// A town's own lines come first; those of its area and the world make up the thirty.
void read_town(const Layers& settings, Level& level) {
    for (const Entry& villager : settings.list("villagers", Level::villager_count)) {
        if (const Fault fault = look_code_fault(villager.text())) villager.fail("is wrong: " + *fault);
        level.villagers.push_back(villager.text());
    }
    for (const Entry* table : settings.tables()) {
        // One table at a time, nearest first: a level with 12 lines, an area with 10 and a world
        // with 30 give 12, 10 and the world's first 8.
        for (const Entry& line : Layers().under(table).list("lines", Level::line_count)) {
            if (level.lines.size() < Level::line_count) level.lines.push_back(line.text());
        }
    }
}

int minimap_picture(const Level& level) {
    constexpr int zone = 2, doorway = 8, map = 9;
    // A map exit outranks the extra exits. The map and `read_ways_out` must be done by now, or a
    // level with a doorway would get the zone's picture.
    if (level.has_tile(tile::map_exit)) return map;
    return level.extra1 || level.extra2 ? doorway : zone;
}

} // namespace

// "lakeside 12" gives the area lakeside and the code 12. A place is refused unless it has two
// words, the first a key and the second the code of a zone.
Place read_place(const Entry& entry) {
    const auto words = split(entry.text(), " ");
    const int code = to_int(words.back());
    if (words.size() != 2 || !is_key(words[0]) || !Zones::has(code)) entry.fail("must be a place: \"AREA CODE\"");
    return {std::string(words[0]), code, entry.where()};
}

Level read_level_entry(const Entry& entry, const Layers& defaults, const Legend& legend) {
    const Layers settings = defaults.under(&entry);
    for (const Entry* table : settings.tables()) table->allow_only(level_keys);

    Level level{.where = entry.where(), .record = {.levelextra2 = "", .levelextra2area = ""}};
    LevelString& record = level.record;
    // The map is asked of the entry itself and not of the settings, so it is not inherited; the
    // entry's own legend extends the one given.
    read_map(entry.at("map"), extended(legend, entry.find("legend")), level);
    shape_shores(level);
    record.levelground = settings.number("ground", 1, 1, 13);
    record.levelshade = settings.number("shade", 1, 1, 12);
    record.levelprize = settings.number("prize", 0, 0, 999);
    record.leveltype = read_type(settings.find("type"));
    record.levelmusic = settings.text("music", "overworld");
    record.challengemusic = settings.text("night_music");
    read_ways_out(entry, settings, level);
    read_store_fields(settings, level);
    read_signs_and_chests(settings, level);
    if (record.leveltype == Level::town_type) read_town(settings, level);
    level.minimap = settings.number("minimap", minimap_picture(level), 1, 17);

    if (const Fault fault = level_fault(record)) entry.fail("cannot be stored: " + *fault);
    return level;
}

Level read_yard(const Entry& entry, const Legend& legend) {
    const int side = plot_sides[entry.key_number(1, World::plot_count)];
    // Checked before `read_level_entry`, which would let through exits, stores and other keys that
    // a yard may not have. The empty defaults passed to it keep the yard from inheriting any.
    entry.allow_only({"map", "legend", "ground", "music", "night_music"});
    Level yard = read_level_entry(entry, {}, legend);
    if (yard.record.levelwidth != side || yard.record.levelheight != side) {
        entry.at("map").fail(fmt::format("must be {0} x {0} for this plot", side));
    }
    // Set after the read, which leaves the type at 0, as `type` is not an allowed key here.
    yard.record.levelstyle = yard.record.leveltype = Level::yard_type;
    yard.record.levelexitarea = 0; // as in every yard that the builder saves
    return yard;
}

} // namespace vandrel::server
