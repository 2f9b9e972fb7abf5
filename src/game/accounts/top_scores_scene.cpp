/*
 * Opens the score window and leaves for the game scene once it has closed. topscoresstep stops the
 * scene and attaches adjusttopscores, which acts on the picture the window has reached.
 */
#include "game/accounts/top_scores_scene.hpp"

#include "game/accounts/community_window.hpp"

namespace vandrel {
namespace {

void adjusttopscores(Game& game) {
    Node& window = game["communitymenu"];
    if (window.picture() == CommunityWindow::opened) {
        displaytopscore(game);
        // Moving on from the opened picture keeps the list from being filled again on the next
        // call.
        window.show(CommunityWindow::course_wait);
    } else if (window.picture() == CommunityWindow::closed) {
        game.go(SceneId::game);
    }
}

void topscoresstep(Game& game) {
    game.scene().stop();
    game["communitymenu"].play(CommunityWindow::opening);
    game.attach(adjusttopscores);
}

} // namespace

TopScoresScene::TopScoresScene(Game& game) : Scene(game, "TopScores", {{1, "", [&game] { topscoresstep(game); }}}) {}

} // namespace vandrel
