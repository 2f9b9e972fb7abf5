/*
 * Reads a world's folder and the area folders in it into one World. A Folder gathers the .toml
 * files of one directory, and its attempt turns a thrown Problem into a note in the shared list,
 * so reading goes on past a fault. The world's own files are read first, since their legend,
 * defaults and loot pass down to the areas through Inherited. check_complete then looks at the
 * finished whole, and load_world refuses a world with any problem noted.
 */
#include "records/text.hpp"
#include "server/service.hpp"
#include "server/world/readers.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace vandrel::server {
namespace {

namespace fs = std::filesystem;

// What a folder hands down to its levels and stores, and the world's folder to every area.
struct Inherited {
    Legend legend;
    Layers level_defaults, store_defaults, loot;
};

// A directory is listed in no fixed order, so the set sorts it: which of two files counts as the
// first, and the order of the problems, then stay the same from run to run. A folder that cannot
// be opened gives the end iterator, and so an empty set.
std::set<fs::path> sorted_contents(const fs::path& folder) {
    std::error_code unreadable;
    const fs::directory_iterator first(folder, unreadable);
    return {first, fs::directory_iterator()};
}

// The files of one folder, read as one.
class Folder {
public:
    Folder(const fs::path& path, const std::vector<std::string_view>& sections, Problems& problems)
        : problems_(problems) {
        // The entry is stored before its sections are checked, so a file with a section that is
        // not allowed is noted but its other sections are still read. One that does not parse is
        // left out.
        for (const fs::path& file : sorted_contents(path)) {
            if (file.extension() == ".toml")
                attempt([&] { files_.emplace_back(Entry::parse(file)).allow_only(sections); });
        }
    }

    // Notes the reader's problem, if it has one, unless an earlier entry met the same in a table that both inherit.
    void attempt(const std::function<void()>& read) const {
        // Only a Problem is caught here; other exceptions leave the reader. What the read had not
        // yet done when it threw is skipped, so the size of the callback decides how much one
        // fault costs.
        try {
            read();
        } catch (const Problem& problem) {
            if (std::ranges::count(problems_, problem.line(), &Problem::line) == 0) problems_.push_back(problem);
        }
    }

    // A section that only one of the files may have.
    const Entry* single(std::string_view section) const {
        const auto all = sections(section);
        // The second file gets the problem, yet the first one's section is still returned, so that
        // the reading can go on.
        if (all.size() > 1) attempt([&] { all[1]->fail("is already given in " + all[0]->where().file); });
        return all.empty() ? nullptr : all.front();
    }

    // Reads every member of a section that any of the files may add to.
    void each(std::string_view section, const std::function<void(const Entry&)>& read) const {
        // Shared by all the files, so a key repeated in another file is found too. Members of a
        // list have no keys to compare.
        std::set<std::string> seen;
        for (const Entry* table : sections(section)) {
            attempt([&] {
                for (const Entry& member : table->is_list() ? table->list(0, 1000) : table->members()) {
                    // This inner attempt confines a fault to its member, and the next one is still
                    // read. The outer one catches a fault of the table itself.
                    attempt([&] {
                        if (!table->is_list() && !seen.insert(member.key()).second) member.fail("is given twice");
                        read(member);
                    });
                }
            });
        }
    }

    Inherited inherit(const Inherited& from) const {
        Inherited own{from.legend, from.level_defaults.under(single("defaults")),
                      from.store_defaults.under(single("store_defaults")), from.loot.under(single("loot"))};
        // own.legend already holds the inherited legend, which therefore stays in use when the
        // folder's own has a fault.
        attempt([&] { own.legend = extended(from.legend, single("legend")); });
        return own;
    }

private:
    std::vector<const Entry*> sections(std::string_view name) const {
        std::vector<const Entry*> found;
        for (const Entry& file : files_) {
            if (const Entry* section = file.find(name)) found.push_back(section);
        }
        return found;
    }

    Problems& problems_;
    std::vector<Entry> files_;
};

void read_stores(const Folder& folder, const Inherited& inherited, const std::string& area, World& world) {
    folder.each("stores", [&](const Entry& entry) {
        const auto [store, fresh] =
            world.stores.emplace(entry.key_number(1, 29'999), read_store(entry, inherited.store_defaults));
        // World::stores is one map for all areas, so a number must be unique in the whole world.
        // Failing here, before the next line, keeps the earlier store's area as it was.
        if (!fresh) entry.fail("is already given in " + store->second.where.file);
        store->second.area = area;
    });
}

void read_area(const fs::path& path, const Inherited& from_world, World& world, Problems& problems) {
    const std::string name = path.filename().string();
    // An area with a bad name is passed over whole, with one problem and none from its files.
    if (!is_key(name)) return problems.push_back({{path.string()}, "an area's name is letters and digits"});

    const Folder folder(path, {"legend", "defaults", "store_defaults", "loot", "levels", "stores"}, problems);
    const Inherited inherited = folder.inherit(from_world);
    // This makes the area even if nothing in it can be read. The reference stays good because a
    // std::map does not move its elements.
    Area& area = world.areas[name];
    folder.attempt([&] { area.loot = read_loot(inherited.loot); });
    folder.each("levels", [&](const Entry& entry) {
        area.levels.emplace(entry.key_number(1, Zones::size()),
                            read_level_entry(entry, inherited.level_defaults, inherited.legend));
    });
    read_stores(folder, inherited, name, world);
}

template <int N>
void read_spots(const Folder& folder, std::string_view section, World::Spots<N>& spots, auto read) {
    // The right side is evaluated first, so a spot whose entry throws is left as it was.
    folder.each(section, [&](const Entry& entry) { spots[entry.key_number(1, N)] = read(entry); });
}

void read_days(const Folder& folder, World& world) {
    // This must come before the orders, because it replaces the whole calendar and would wipe out
    // any already added.
    folder.attempt([&] { world.calendar = read_calendar(Layers().under(folder.single("calendar"))); });
    folder.each("orders", [&](const Entry& entry) { world.calendar.orders.push_back(read_order(entry)); });
    read_spots(folder, "beacons", world.beacons, read_beacon);
    read_spots(folder, "mysteries", world.mysteries, read_pictured_spot);
    read_spots(folder, "supers", world.supers, read_pictured_spot);
}

// An order's levels carry its code as their type, so of two orders of one code each would be won in the other's
// levels, and its badge given for them.
void check_order_codes(const std::vector<Order>& orders, Problems& problems) {
    std::map<int, const Order*> first;
    for (const Order& order : orders) {
        // emplace keeps the first order of a code, so a third one is also reported against the
        // first. The pointers hold only while the vector is unchanged.
        const auto [earlier, fresh] = first.emplace(order.code, &order);
        if (fresh) continue;
        const Where& where = earlier->second->code_where;
        problems.push_back({order.code_where, "order " + std::to_string(order.code) + " is already given at " +
                                                  where.file + ':' + std::to_string(where.line)});
    }
}

// What the scripts cannot answer without.
void check_complete(const World& world, const Where& folder, Problems& problems) {
    const auto& orders = world.calendar.orders;
    if (orders.empty()) problems.push_back({folder, "the world has no orders"});
    // Of orders of codes of their own, only one order alone is followed by an order of its code.
    if (orders.size() == 1)
        problems.push_back({orders[0].where, "the next day's order has the same code, so no new day would begin"});
    check_order_codes(orders, problems);
    for (int plot = 1; plot <= World::plot_count; ++plot) {
        // The level's type tells whether a plot was filled. One that no entry named, or whose
        // entry threw, still holds a default Level.
        if (world.starter_yards[plot].record.leveltype == Level::yard_type) continue;
        problems.push_back({folder, "plot " + std::to_string(plot) + " has no starter yard"});
    }
}

} // namespace

World read_world(const fs::path& path, Problems& problems) {
    World world;
    if (!fs::is_directory(path)) {
        problems.push_back({{path.string()}, "there is no such folder"});
        // Going on would add the complaints of check_complete about a world that was never there.
        return world;
    }
    const Folder folder(path,
                        {"legend", "defaults", "store_defaults", "loot", "stores", "yard_legend", "yards", "calendar",
                         "orders", "beacons", "mysteries", "supers", "courses"},
                        problems);
    const Inherited inherited = folder.inherit({});
    folder.attempt([&] { world.loot = read_loot(inherited.loot); });
    read_stores(folder, inherited, "", world);
    read_days(folder, world);
    folder.each("courses",
                [&](const Entry& entry) { world.courses[entry.key()] = entry.number(1, World::course_count); });
    folder.each("yards", [&](const Entry& entry) {
        // Yards start from an empty legend, so the world's "legend" does not reach them. The yard
        // legend is read again for each yard, but attempt notes a repeated problem only once.
        world.starter_yards[entry.key_number(1, World::plot_count)] =
            read_yard(entry, extended({}, folder.single("yard_legend")));
    });
    // Areas come after the world's own stores, so when both use a number, the area's entry is the
    // one reported.
    for (const fs::path& area : sorted_contents(path)) {
        if (fs::is_directory(area)) read_area(area, inherited, world, problems);
    }
    check_complete(world, {path.string()}, problems);
    return world;
}

std::shared_ptr<const World> load_world(const fs::path& folder) {
    Problems problems;
    auto world = std::make_shared<const World>(read_world(folder, problems));
    // Only the problem noted first is told; a caller who wants them all uses read_world.
    if (!problems.empty()) throw std::runtime_error(problems.front().line());
    return world;
}

} // namespace vandrel::server
