#pragma once

#include <span>
#include <string_view>

namespace vandrel {

class Game;

// What a list's numbers count; the picture of the note beneath it.
enum class ScoreNote { deeds = 1, held, course, wealth };

// One of the server's public lists.
struct ScoreList {
    std::string_view key;
    // Its node on the community window's list page.
    std::string_view entry;
    std::string_view title;
    ScoreNote note;
};

std::span<const ScoreList> score_lists();
const ScoreList* find_score_list(std::string_view key);

// Asks for the list that `topscorelist` names. `topscoresloaded` tells when it is there; if it fails, it is empty.
void displaytopscore(Game& game);

} // namespace vandrel
