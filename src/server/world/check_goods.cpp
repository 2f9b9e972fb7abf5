// Loot holds only what can be found, and trade makes nobody rich for nothing.

#include "server/world/check.hpp"

#include "records/number.hpp"
#include "records/wares.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace vandrel::server {
namespace {

// Nothing, and what works only as a pick-up that is placed in a level.
bool must_be_placed(int item) {
    return item == 0 || within(item, 202, 203) || within(item, 300, 345) || within(item, 352, 355) || item == 366 ||
           item == 394;
}

// What joins a stack in the bag. Anything else takes a slot of its own, so nobody holds a hundred of it.
bool stacks(int item) {
    constexpr int specials[]{50, 51, 52, 55, 59, 60, 61, 80, 81, 82};
    return within(item, 100, 201) || within(item, 204, 218) || within(item, 400, 499) ||
           std::find(std::begin(specials), std::end(specials), item) != std::end(specials);
}

// One of an item at the lowest price that a ware asks for it, and that ware's line.
struct Cheapest {
    double price = 0;
    Where where;
};

class GoodsCheck {
public:
    explicit GoodsCheck(Problems& problems) : problems_(problems) {}

    void find(int item, const Where& where) {
        if (is_gear(item)) report(where, fmt::format("gear is found by the ids 274 to 297, not as {}", item));
        if (must_be_placed(item)) report(where, fmt::format("item {} cannot be found in loot or a chest", item));
    }

    void loot(const Loot& loot, const Where& folder) {
        for (const auto& [number, drops] : loot.tables) {
            for (const int item : drops.slots) find(item, drops.where.file.empty() ? folder : drops.where);
        }
        for (const Catch& fish : loot.fish) find(fish.item, loot.fish_where);
    }

    // Named at the chest's own line, which may be in the defaults that the level inherits.
    void chests(const Level& level) {
        for (const Mention& content : level.items) find(content.item, content.where);
    }

    // A ware arrives as its keeper shelves it. The ids that no table has are named with the other references.
    void wares(const Store& store) {
        for (const Ware& ware : store.wares) {
            const int item = to_int(ware.item);
            if (!is_item(item)) continue;
            if (const Fault fault = ware_fault(item, ware.amount, ware.price)) report(ware.where, *fault);
        }
    }

    void trade(int number, const Store& store, const std::map<int, Cheapest>& cheapest, const std::set<int>& given) {
        // The wholesaler buys a hundred at a time, for the price of an offer.
        constexpr int wholesaler = 80;
        const int batch = number == wholesaler ? 100 : 1;
        const auto counted = [&](int item, const Where& where) {
            if (is_gear(item) || within(item, 274, 299))
                report(where, fmt::format("gear ({}) cannot be an offer or an ingredient", item));
        };
        for (const Recipe& recipe : store.recipes) {
            for (const Stack& ingredient : recipe.ingredients) counted(ingredient.item, store.where);
        }
        for (const Offer& offer : store.offers) {
            counted(offer.item, offer.where);
            if (!given.contains(offer.item))
                report(offer.where, fmt::format("item {} is bought, but nothing gives it", offer.item));
            else if (batch > 1 && !stacks(offer.item))
                report(offer.where,
                       fmt::format("item {} is bought {} at a time, but takes a slot each", offer.item, batch));
            // The ware is named, since it is what makes somebody rich for nothing.
            const auto ware = cheapest.find(offer.item);
            if (ware == cheapest.end() || offer.price <= ware->second.price * batch) continue;
            const char* hundred = batch > 1 ? " a hundred" : "";
            report(ware->second.where, fmt::format("item {} can be bought for {:.3g}{} but sells for {}{} at {}:{}",
                                                   offer.item, ware->second.price * batch, hundred, offer.price,
                                                   hundred, offer.where.file, offer.where.line));
        }
    }

private:
    // Areas inherit tables, so one line may be met many times.
    void report(const Where& where, std::string text) {
        const Problem problem{where, std::move(text)};
        if (reported_.insert(problem.line()).second) problems_.push_back(problem);
    }

    Problems& problems_;
    std::set<std::string> reported_;
};

// The lowest price of one of each item that a shop sells, of the wares that the shops shelve.
std::map<int, Cheapest> cheapest_wares(const World& world) {
    constexpr int last_shop = 2999;
    std::map<int, Cheapest> cheapest;
    for (const auto& [number, store] : world.stores) {
        for (const Ware& ware : store.wares) {
            const int item = to_int(ware.item);
            if (number > last_shop || ware_fault(item, ware.amount, ware.price)) continue;
            const Cheapest each{static_cast<double>(ware.price) / ware.amount, ware.where};
            const auto [lowest, fresh] = cheapest.try_emplace(item, each);
            if (!fresh && each.price < lowest->second.price) lowest->second = each;
        }
    }
    return cheapest;
}

struct Kind {
    std::string_view name;
    std::function<bool(int number, const Store* store)> test;
};

// Every kind of store that the game knows stands on some level's mat.
void check_store_kinds(const World& world, const Where& folder, Problems& problems) {
    const auto shop = [](int number, const Store* store) { return number < 3000 && store; };
    const auto numbered = [](int first, int last) {
        return [=](int number, const Store*) { return within(number, first, last); };
    };
    const Kind kinds[]{
        {"shop that sells", [&](int n, const Store* s) { return shop(n, s) && !s->wares.empty(); }},
        {"shop that buys", [&](int n, const Store* s) { return shop(n, s) && !s->offers.empty(); }},
        {"shop that makes", [&](int n, const Store* s) { return shop(n, s) && !s->recipes.empty(); }},
        {"store 70", numbered(70, 70)},
        {"store 80", numbered(80, 80)},
        {"gem cutter", numbered(3000, 3499)},
        {"land store", numbered(3500, 3500)},
        {"troll 3600", numbered(3600, 3600)},
        {"troll 3601", numbered(3601, 3601)},
        {"troll 3602", numbered(3602, 3602)},
        {"troll 3603", numbered(3603, 3603)},
        {"wheel of magic", numbered(3700, 3700)},
        {"wheel of desserts", numbered(3701, 3701)},
        {"wheel of junk", numbered(3702, 3702)},
        {"inn", numbered(4000, 4999)},
        {"library", numbered(5000, 5499)},
        {"flight store", numbered(8000, 8999)},
        {"training", numbered(10'000, 10'000)},
        {"duck trader", numbered(10'001, 10'001)},
        {"bucket ride", numbered(10'002, 10'002)},
        {"quest master", numbered(20'000, 29'999)},
    };
    std::set<int> placed;
    for (const auto& [name, area] : world.areas) {
        for (const auto& [code, level] : area.levels) {
            for (const MatStore& store : level.stores) placed.insert(store.number);
        }
    }
    for (const Kind& kind : kinds) {
        const auto stands = [&](int number) { return kind.test(number, world.store(number)); };
        if (std::none_of(placed.begin(), placed.end(), stands))
            problems.push_back({folder, fmt::format("no level has a {}", kind.name)});
    }
}

} // namespace

void check_goods(const World& world, const Where& folder, Problems& problems) {
    GoodsCheck check(problems);
    check.loot(world.loot, folder);
    for (const auto& [name, area] : world.areas) {
        check.loot(area.loot, folder);
        for (const auto& [code, level] : area.levels) check.chests(level);
    }
    const std::map<int, Cheapest> cheapest = cheapest_wares(world);
    const std::set<int> given = goods(world);
    for (const auto& [number, store] : world.stores) {
        if (number < 3000) check.wares(store); // services give their fields other meanings
        check.trade(number, store, cheapest, given);
    }
    check_store_kinds(world, folder, problems);
}

} // namespace vandrel::server
