/*
 * Turns a find into words, sound and side effects. `itemlist` looks for a row in the announcement
 * table first; an item without one gets a text made from its name and a sound chosen by its id.
 * The side effects are applied in both cases.
 */
#include "game/items/announcements.hpp"

#include "game/items/announcement_table.hpp"
#include "game/items/instant_finds.hpp"
#include "game/items/rows.hpp"
#include "game/shell/game.hpp"
#include "game/shell/voices.hpp"

#include <algorithm>
#include <cctype>

namespace vandrel {
namespace {

// Some fish put up such a fight that landing them costs power.
struct Struggle {
    int id;
    int ostra;
};

constexpr Struggle struggles[] = {{176, 5}, {177, 7}, {178, 4}, {179, 5}, {180, 10}};

const char* randomwords(Cheer cheer, Random& random) {
    if (cheer == Cheer::brief)
        return random.pick(
            {" COOL!", " NEATO!", " SWEET!", " SICK!", " NEAT!", " NICE!", " DOPE!", " COOL!", " RAD!", " NEAT!"});
    if (cheer == Cheer::loud)
        return random.pick({" HELL YEAH!", " WOWZERS!", " BLAMMO!", " AWW YEAH!", " SICK!", " AWESOME!", " RADICAL!",
                            " COOLIO!", " RAD!", " GOODIE!"});
    return "";
}

std::string text_by_name(int id) {
    std::string name(item_info(id).name);
    // `toupper` is undefined for negative values, which a plain `char` may hold, hence the cast.
    for (char& letter : name) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // A final S is taken for a plural and gets no article: a name `boots` gives YOU GOT BOOTS!,
    // while `acorn` gives YOU GOT AN ACORN!
    if (name.ends_with('S')) return "YOU GOT " + name + "!";
    const bool vowel = std::string_view("AEIOU").find(name.front()) != std::string_view::npos;
    return (vowel ? "YOU GOT AN " : "YOU GOT A ") + name + "!";
}

Sound sound_by_kind(int id) {
    if (between(id, 50, 52) || id == 55 || between(id, 260, 266)) return Sound::soundf4;
    if (id == 60) return Sound::soundf5;
    if (wears_out(id)) return id < 500 ? Sound::swordfx : Sound::poweringup;
    return Sound::soundf3;
}

void apply_side_effects(GameState& state, int id) {
    if (id == item::token) ++state.stats.tokens;
    state.play.gnitfound += gnit_value(id);
    // The cost stops at 0: fish 177 costs 7, so 5 points become 0 and not -2.
    if (const Struggle* struggle = row_of(struggles, id))
        state.stats.ostrapoints = std::max(state.stats.ostrapoints - struggle->ostra, 0);
    // An ordinary find leaves the earlier news standing.
    if (const std::string_view news = news_of(id); !news.empty()) state.account.itempoststring = news;
}

} // namespace

void itemlist(Game& game, int id) {
    std::string& text = game.state.exchange.popuptext;
    const Announcement* row = announcement_of(id);
    // A row with an empty text leaves `popuptext` as it was, so a caller can set it beforehand.
    if (!row) text = text_by_name(id);
    else if (!row->text.empty()) text = std::string(row->text) + randomwords(row->cheer, game.random);

    apply_side_effects(game.state, id);
    game.play(row ? row->sound : sound_by_kind(id));
    grudgegood(game);
}

} // namespace vandrel
