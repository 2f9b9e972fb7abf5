/*
 * Ties named nodes of the map and of its large pop-up to the actors that run them. MapSign and
 * EndingCard each serve two names, told apart by the function or the kind passed along with the
 * binding.
 */
#include "game/worldmap/wiring.hpp"

#include "game/worldmap/endings.hpp"
#include "game/worldmap/markers.hpp"
#include "game/worldmap/signs.hpp"
#include "game/worldmap/super_popup.hpp"

namespace vandrel {

void wire_worldmap(Game& game) {
    game.bind<BlueSpot>("MapBlueSpots");
    game.bind<EnemyZones>("ENEMYZONES_29");
    game.bind<MapSign>("MapPopups", &spot_title);
    game.bind<MapSign>("MapTokensNeeded", &badges_short);

    game.bind<SuperPopUp>("SuperSpecialPopUp_297");
    game.bind<SuperCard>("SuperSpecialPopUp_Inside_298");
    game.bind<EndingCard>("SuperSpecialPopUp_ChallengeEnding_299", EndingCard::Kind::challenge);
    game.bind<EndingCard>("SuperSpecialPopUp_MiniQuest_300", EndingCard::Kind::mini_quest);
}

} // namespace vandrel
