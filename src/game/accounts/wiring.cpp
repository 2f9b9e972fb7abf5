/*
 * Binds CommunityWindow to its clip and lets the GameNotSaved notice remove itself at picture 150.
 */
#include "game/accounts/wiring.hpp"

#include "game/accounts/community_window.hpp"

namespace vandrel {

void wire_accounts(Game& game) {
    constexpr int faded_picture = 150;
    game.bind<CommunityWindow>("COMMUNITY_MainMenus_177");
    game.stage.on_picture("GameNotSaved", faded_picture, [](Node& notice) { notice.remove(); });
}

} // namespace vandrel
