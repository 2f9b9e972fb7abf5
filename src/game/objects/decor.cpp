// Decor picks its look once, by theme, area, hour or chance, and then costs nothing.

#include "game/objects/wiring.hpp"
#include "game/shell/game.hpp"

namespace vandrel {
namespace {

// How many pictures on from the plain look these lie.
constexpr int dry_offset = 10;
// Added to a picture number, so the snowy looks must lie in the same order as the plain ones.
constexpr int snow_offset = 30;

// Compared with the level's ground and not with its theme, so logs can lie in snow where snowy()
// says no.
constexpr int snow_ground = 8;

using Dress = void (*)(Node&, Game&);

// The look is fixed on the first tick. A theme or an hour that changes later leaves it as it is.
class Decor : public GameActor {
public:
    Decor(Node& node, Game& game, Dress dress) : GameActor(node, game), dress_(dress) {}

    // Sleeping straight after the dress matters for dress_bush, which counts on from the present
    // picture and would count on again on a second run.
    void tick() override {
        dress_(node, game);
        sleep();
    }

private:
    const Dress dress_;
};

// A piece inside another's picture. It picks its look whenever it arrives at its own first picture.
class ArtPiece : public GameActor {
public:
    ArtPiece(Node& node, Game& game, Dress dress) : GameActor(node, game), dress_(dress) {}

    // Unlike Decor it doesn't sleep, so a piece whose parent's picture brings it back to picture 1
    // is dressed again.
    void entered(int picture) override {
        if (picture == 1) dress_(node, game);
    }

private:
    const Dress dress_;
};

bool snowy(const Game& game) {
    return game.state.level.leveltypename == Theme::snow;
}

// Desert and deadlands share their dry looks, except in dress_foliage, which tells them apart.
bool dry(const Game& game) {
    const Theme theme = game.state.level.leveltypename;
    return theme == Theme::desert || theme == Theme::deadlands;
}

// The piece's own picture says what kind of ground it is, and for most kinds the look is set on a
// named part inside it. A picture without a case stays as it was placed.
void dress_ground(Node& piece, Game& game) {
    const int snow = snowy(game) ? snow_offset : 0;
    switch (piece.picture()) {
    case 1:
    // Plain ground gives pictures 1 to 5, snow 31 to 35.
    case 2: piece["rocks"].show(game.random.whole(4) + 1 + snow); break;
    case 3: piece["grass"].show(snowy(game) ? 3 : dry(game) ? 2 : 1); break;
    case 4: piece["flowers"].show(game.random.whole(20)); break;
    // Dry ground takes the place of the snow offset here: 11 to 15 when dry, 31 to 35 in snow,
    // otherwise 1 to 5.
    case 5: piece["weeds2"].show(game.random.whole(4) + 1 + (dry(game) ? dry_offset : snow)); break;
    case 14:
        // Here the piece itself changes, not a part inside it.
        if (game.state.level.areaname == "alienship") piece.show(75);
        break;
    default: break;
    }
}

// Keeps the kind of bush and changes only its season: picture 4 becomes 34 in snow.
void dress_bush(Node& bush, Game& game) {
    if (snowy(game)) bush.show(bush.picture() + snow_offset);
}

void dress_grass(Node& grass, Game& game) {
    if (dry(game)) grass.show(2);
}

// A theme of off keeps the picture that the level gave.
void dress_foliage(Node& foliage, Game& game) {
    switch (game.state.level.leveltypename) {
    case Theme::deadlands: foliage.show(2); break;
    case Theme::desert: foliage.show(3); break;
    case Theme::snow: foliage.show(4); break;
    case Theme::off: break;
    }
}

void dress_stump(Node& stump, Game& game) {
    if (dry(game) || snowy(game)) stump.show(2);
}

void dress_rock(Node& rock, Game& game) {
    if (snowy(game)) rock.show(3);
}

// Snow on the ground goes before the damp areas: with ground 8, even mushroomplains shows 3. A
// picture is set in either case, whatever was placed.
void dress_logs(Node& logs, Game& game) {
    const LevelRecord& level = game.state.level;
    const bool damp = level.areaname == "mushroomplains" || level.areaname == "pellowayshores";
    logs.show(level.levelground == snow_ground ? 3 : damp ? 2 : 1);
}

// Bound through Decor, so it is the hour of the first tick that counts.
void dress_by_the_hour(Node& piece, Game& game) {
    if (game.state.clock.night()) piece.show(2);
}

// The first look is the commonest and the last the rarest.
void dress_by_chance(Node& piece, Game& game) {
    // The draw runs from 0 up to and including the number of pictures.
    piece.show(game.random.whole(piece.pictures()));
}

// The armour's number serves directly as the picture, so the clips need their pictures in the
// order of the armours.
void dress_in_his_armour(Node& piece, Game& game) {
    piece.show(game.state.stats.currentarmor);
}

} // namespace

void bind_decor(Game& game) {
    game.bind<Decor>("AccessGround", dress_ground);
    game.bind<Decor>("Bushes", dress_bush);
    game.bind<Decor>("GrassPatch", dress_grass);
    game.bind<Decor>("TreeTops", dress_foliage);
    game.bind<Decor>("WildShrubLooks", dress_foliage);
    game.bind<Decor>("StumpLooks", dress_stump);
    game.bind<Decor>("RockPileLooks", dress_rock);
    game.bind<Decor>("BigRockLooks", dress_rock);
    game.bind<Decor>("LogPileLooks", dress_logs);
    game.bind<Decor>("AlienShip_Shade_113", dress_by_the_hour);

    for (const char* clip :
         {"ACCESS_Cracks_388", "GROUND_ColorFlowers_334", "GROUND_RandomWeeds_335", "GROUND_TinyRocks_405",
          "WALLS_Cactus_327", "WALLS_FlowerTop_Colors_321", "WALLS_Mushrooms_323", "CrateLooks"})
        game.bind<ArtPiece>(clip, dress_by_chance);
    game.bind<ArtPiece>("Jerkface_Chest_370", dress_in_his_armour);
    game.bind<ArtPiece>("Jerkface_Head_372", dress_in_his_armour);
}

} // namespace vandrel
