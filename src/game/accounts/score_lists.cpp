/*
 * Holds the table of score lists and fetches the places of one list at a time. The caller puts a
 * list's key into topscorelist and asks; topscoresloaded drops at once and rises when the reply is
 * taken in. A failed request passes through the same step with an empty form, so a wait on that
 * flag ends then too.
 */
#include "game/accounts/score_lists.hpp"

#include "game/shell/game.hpp"
#include "records/scripts.hpp"

namespace vandrel {
namespace {

// The key and the entry are separate names and can't stand in for each other: the taco list is
// looked up as "qz_eattacos", but its node is "tacos". Keys must differ, because a lookup stops at
// the first match.
constexpr ScoreList lists[]{
    {"qz_gnit", "gnit", "RICHEST KNIGHTS", ScoreNote::wealth},
    {"qz_tokens", "tokens", "MOST OSTRA TOKENS", ScoreNote::wealth},
    {"qz_badges", "badges", "MOST BADGES EARNED", ScoreNote::deeds},
    {"qz_kills", "kills", "MOST MONSTERS KILLED", ScoreNote::deeds},
    {"qz_bosses", "bosses", "MOST BOSSES KILLED", ScoreNote::deeds},
    {"qz_eattacos", "tacos", "MOST TACOS EATEN", ScoreNote::deeds},
    {"qz_eatwaffles", "waffles", "MOST WAFFLES EATEN", ScoreNote::deeds},
    {"qz_eatburgers", "burgers", "MOST BURGERS EATEN", ScoreNote::deeds},
    {"qz_eatbeer", "beer", "MOST BEERS DRANK", ScoreNote::deeds},
    {"qz_eatpops", "pops", "MOST FUGGIEPOPS EATEN", ScoreNote::deeds},
    {"qz_topdiamonds", "diamonds", "MOST DIAMONDS HELD", ScoreNote::held},
    {"qz_topgoldfish", "goldfish", "MOST GOLD FISH HELD", ScoreNote::held},
    {"qz_topacorns", "acorns", "MOST ACORNS HELD", ScoreNote::held},
    {"qz_topberries", "berries", "MOST STRAWBERRIES HELD", ScoreNote::held},
    {"qz_tophats", "hats", "MOST KING HATS HELD", ScoreNote::held},
    {"qz_level1", "level1", "FIRE CANYON", ScoreNote::course},
    {"qz_level2", "level2", "SECRET MEADOW", ScoreNote::course},
    {"qz_level3", "level3", "LAVA PIT", ScoreNote::course},
    {"qz_level4", "level4", "SNOW RIDGE", ScoreNote::course},
    {"qz_level5", "level5", "SKELETON VALLEY", ScoreNote::course},
    {"qz_level6", "level6", "MUSHROOM PLAINS - G4", ScoreNote::course},
    {"qz_level7", "level7", "MUSHROOM PLAINS - B8", ScoreNote::course},
};

void topscoresload1complete(ScoreLists& scores, const Form& reply) {
    scores.topscoresloaded = true;
    scores.topscorelist2 = reply.text("topscorelist2");
    // Places count from 1, as do the reply's fields, so place 3 is read from "topname3" and
    // "topscore3". The loop runs over the places and not over the reply, so a short or empty reply
    // leaves nothing of the previous list.
    for (int place = 1; place <= scores.top.size(); ++place) {
        const std::string number = std::to_string(place);
        scores.top[place] = {reply.text("topname" + number), reply.text("topscore" + number)};
    }
}

} // namespace

std::span<const ScoreList> score_lists() {
    // The table lasts as long as the program, so this span, and the pointers that find_score_list
    // gives out, can be kept.
    return lists;
}

const ScoreList* find_score_list(std::string_view key) {
    for (const ScoreList& list : lists) {
        if (list.key == key) return &list;
    }
    // An unknown key gives null, which the caller has to test for before using the list.
    return nullptr;
}

void displaytopscore(Game& game) {
    ScoreLists& scores = game.state.scores;
    // Must be cleared before the request goes out, or the flag left by the previous list would
    // make its places pass for the new ones.
    scores.topscoresloaded = false;
    // The handler keeps a reference to the scores in the game state and not to anything in the
    // scene. Only the key in topscorelist at this moment is sent; changing it later needs another
    // call.
    game.web.post(Owner::scene, scripts::top_scores, {{"topscorelist", scores.topscorelist}},
                  [&scores](const Reply& reply) { topscoresload1complete(scores, reply.value_or(Form())); });
}

} // namespace vandrel
