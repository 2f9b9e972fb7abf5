/*
 * Turns the server's reply about a store into the `StoreRecord` that the pages read. `StoreScreen`
 * empties the record with `resetstore` before it asks, and `runstoreloader` fills it from the
 * reply: plain texts first, then the keeper's look, then the numbered goods. Marking the record
 * ready is what lets the screen leave its waiting picture.
 */
#include "game/towns/store_record.hpp"

#include "records/look_code.hpp"

namespace vandrel {
namespace {

// Keys and fields do not always match by name: `sellsuccess` fills `storesell`. The keeper's own
// name is not listed, since `read_owner` takes it out of `storeowner`.
constexpr std::pair<const char*, std::string StoreRecord::*> texts[] = {
    {"storeowner", &StoreRecord::storeowner},
    {"storename", &StoreRecord::storename},
    {"village", &StoreRecord::storevillage},
    {"greet", &StoreRecord::storegreet},
    {"noroom", &StoreRecord::storenoroom},
    {"nocash", &StoreRecord::storenocash},
    {"success", &StoreRecord::storesuccess},
    {"sellnow", &StoreRecord::storesellnow},
    {"sellsuccess", &StoreRecord::storesell},
    {"storemakenow", &StoreRecord::storemakenow},
    {"storemakecant", &StoreRecord::storemakecant},
    {"storemakeroom", &StoreRecord::storemakeroom},
    {"storemakesuccess", &StoreRecord::storemakesuccess},
};

// Place 3 is read from `item3`, `item3am`, `item3cost` and `text3`.
Ware read_ware(const Form& reply, const std::string& place) {
    const std::string key = "item" + place;
    return {reply.text(key), reply.text(key + "am"), reply.text(key + "cost"), reply.text("text" + place)};
}

Offer read_offer(const Form& reply, const std::string& place) {
    return {reply.whole("sellitem" + place), reply.text("sellprice" + place)};
}

Recipe read_recipe(const Form& reply, const std::string& place) {
    const std::string key = "makeitem" + place;
    Recipe recipe{reply.whole(key), reply.text(key + "am"), reply.text(key + "text"), {}};
    for (int part = 1; part <= recipe.ing.size(); ++part) {
        // Place 2, part 3 is `ing23`, with its amount in `ing23a`.
        const std::string ingredient = "ing" + place + std::to_string(part);
        recipe.ing[part] = {reply.whole(ingredient), reply.text(ingredient + "a")};
    }
    return recipe;
}

// The list's own type sets how many places are read, so a longer list needs no change here.
template <typename T, int N>
void read_places(OneBased<T, N>& places, const Form& reply, T (*read)(const Form&, const std::string&)) {
    for (int place = 1; place <= N; ++place) places[place] = read(reply, std::to_string(place));
}

void read_owner(StoreRecord& store) {
    const LookCode look = read_look(store.storeowner);
    store.ownername = look.name;
    store.storehead = look.head;
    store.storehair = look.hair;
    store.storeshirt = look.shirt;
    store.storesleeves = look.sleeves;
    store.storehands = look.hands;
    store.storeshoes = look.shoes;
}

} // namespace

// Only what is copied into `blank` survives, `booktoread` included, so a new field is forgotten
// unless it is carried over here.
void resetstore(StoreRecord& store) {
    StoreRecord blank;
    blank.booktoread = store.booktoread;
    blank.storenumber = store.storenumber;
    blank.storeloaded = store.storeloaded;
    store = std::move(blank);
}

void runstoreloader(StoreRecord& store, const Form& reply) {
    // Any other reply leaves the record as it was.
    if (reply.number("storeloaded") != 1) return;
    store.storeloaded = Loaded::ready;
    for (const auto& [key, field] : texts) store.*field = reply.text(key);
    // Must follow the loop, which fills `storeowner`.
    read_owner(store);
    read_places(store.storeitem, reply, read_ware);
    read_places(store.sellitem, reply, read_offer);
    read_places(store.storemake, reply, read_recipe);
}

} // namespace vandrel
