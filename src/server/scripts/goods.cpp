/*
 * Answers what the game asks about the drops and fish of an area, the people and tips of a town,
 * and the trade of a store. Each handler looks its record up in the world, which it only reads,
 * and flattens it into numbered variables, padding most lists to a fixed length with `each_place`.
 * An area or town that is not found gets a general or empty answer, but a store that is not found
 * is refused with a 404.
 */
#include "records/number.hpp"
#include "server/scripts/scripts.hpp"
#include "server/world/world.hpp"

#include <fmt/format.h>

namespace vandrel::server {
namespace {

constexpr int last_table_with_a_chance = 4;

// A reply names every place of a list, also the empty ones.
template <typename T>
void each_place(std::vector<T> list, std::size_t places, auto visit, const T& empty = {}) {
    // `list` is a copy, so the world's own stays as it is. The resize also cuts: of ten wares in a
    // store only the first eight are sent.
    list.resize(places, empty);
    for (int place = 1; const T& member : list) visit(place++, member);
}

void add_recipe(Form& reply, int number, const Recipe& recipe) {
    reply.set(fmt::format("makeitem{}", number), recipe.made.item);
    reply.set(fmt::format("makeitem{}am", number), recipe.made.amount);
    reply.set(fmt::format("makeitem{}text", number), recipe.text);
    each_place(recipe.ingredients, 4, [&](int place, const Stack& ingredient) {
        // The recipe's number comes first, then the place: the third ingredient of recipe 2 is
        // `ing23`, and its amount `ing23a`.
        reply.set(fmt::format("ing{}{}", number, place), ingredient.item);
        reply.set(fmt::format("ing{}{}a", number, place), ingredient.amount);
    });
}

} // namespace

Form loot(Call& call) {
    const Area* area = call.world().area(call.key("areaname"));
    // An area that the world does not know drops what the world's general loot says.
    const Loot& loot = area ? area->loot : call.world().loot;

    Form reply{{"droploaded", "1"}};
    for (const auto& [table, drops] : loot.tables) {
        if (table <= last_table_with_a_chance) reply.set(fmt::format("drop{}xper", table), drops.percent);
        // Slots count from 1 and are written with two digits, so the third slot of table 1 is
        // `drop1x03`.
        for (int slot = 1; const int item : drops.slots) reply.set(fmt::format("drop{}x{:02}", table, slot++), item);
    }
    int cut_point = 0;
    each_place(loot.fish, 8, [&](int place, const Catch& fish) {
        reply.set(fmt::format("fish{}", place), fish.item);
        // Sends running sums, not the single chances: fish of 50, 30 and 20 percent go out as 50,
        // 80 and 100. This needs the places to be visited in order.
        reply.set(fmt::format("fish{}p", place), cut_point += fish.percent);
    });
    return reply;
}

// A town that exists only in the editor has nobody in it.
Form town(Call& call) {
    require_key("the town's area", call.script);
    const Level* level = call.world().level(call.script, call.number("zonenumber", 1, Zones::size()));
    const auto villagers = level ? level->villagers : std::vector<std::string>();
    // Holds at least one line, if only an empty one, as the loop below divides by its size.
    const auto lines = level && !level->lines.empty() ? level->lines : std::vector<std::string>{""};

    Form reply{{"townloaded", "1"}};
    const auto add_villager = [&](int slot, const std::string& look) { reply.set(fmt::format("c{}", slot), look); };
    each_place(villagers, Level::villager_count, add_villager, std::string("empty"));
    for (std::size_t line = 0; line < Level::line_count; ++line) {
        // Too few lines are repeated from the start: with two of them, `tip3` is the first again.
        reply.set(fmt::format("tip{}", line + 1), lines[line % lines.size()]);
    }
    return reply;
}

Form store(Call& call) {
    const int number = to_int(call.script);
    // The number must print back as the very text that was asked for, so "07" does not reach store
    // 7.
    const Store* store = std::to_string(number) == call.script ? call.world().store(number) : nullptr;
    if (!store) throw Refusal{404, "there is no such store"};

    Form reply{{"storeloaded", "1"}};
    for (const auto& [key, text] : store->texts) reply.set(key, text);
    each_place(store->wares, 8, [&](int place, const Ware& ware) {
        reply.set(fmt::format("item{}", place), ware.item);
        reply.set(fmt::format("item{}am", place), ware.amount);
        reply.set(fmt::format("item{}cost", place), ware.price);
        reply.set(fmt::format("text{}", place), ware.text);
    });
    each_place(store->offers, 8, [&](int place, const Offer& offer) {
        reply.set(fmt::format("sellitem{}", place), offer.item);
        reply.set(fmt::format("sellprice{}", place), offer.price);
    });
    each_place(store->recipes, 4, [&](int place, const Recipe& recipe) { add_recipe(reply, place, recipe); });
    return reply;
}

} // namespace vandrel::server
