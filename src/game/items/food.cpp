#include "game/items/food.hpp"

#include "game/items/rows.hpp"

#include <limits>

namespace vandrel {
namespace {

enum Cure { burning = 1, poison = 2, frozen = 4, slowed = 8, blind = 16 };

// In place of a drink value: takes the drink level straight to 0.
constexpr int sobering = std::numeric_limits<int>::min();

struct Food {
    int id;
    int health;
    int ostra;
    int drink = 0;
    int cures = 0;
    int PlayerStats::*counter = nullptr;
};

constexpr Food foods[] = {
    {100, 1, 3},                                                        // cherry
    {101, 1, 6},                                                        // strawberry
    {102, 8, 4},                                                        // apple
    {103, 5, 1},                                                        // pretzel
    {104, 5, 1},                                                        // watermelon
    {105, 3, 5},                                                        // carrot
    {106, 3, 10},                                                       // cheddar
    {107, 2, 4},                                                        // pickle
    {108, 5, 15},                                                       // peach
    {109, 10, 5, 0, frozen},                                            // jalapeno
    {110, 25, 8},                                                       // pizza slice
    {111, 35, 5, -400, 0, &PlayerStats::eatburgers},                    // burger
    {112, 30, 5, -300},                                                 // turkey leg
    {113, 10, 7, -200},                                                 // hot dog
    {114, 10, 10, -300, 0, &PlayerStats::eattacos},                     // taco
    {115, 25, 0, 800, burning | poison, &PlayerStats::eatbeer},         // beer
    {116, 5, 25, 0, burning},                                           // vanilla cone
    {117, 10, 25, 0, burning},                                          // strawberry cone
    {118, 20, 25, 0, burning},                                          // chocolate cone
    {119, 20, 35, 0, burning, &PlayerStats::eatpops},                   // fuggiepop
    {120, 25, 50, -300, burning | slowed},                              // supercone
    {121, 15, 15},                                                      // wienie smoothie
    {122, 25, 35, -400},                                                // pancakes
    {123, 20, 40, -300, 0, &PlayerStats::eatwaffles},                   // waffles
    {124, 10, 10},                                                      // bacon
    {125, 75, 0, sobering, burning | poison | frozen | slowed | blind}, // fairy tonic
    {126, 25, 35, 1200, poison},                                        // margarita
    {127, 85, 50, -600},                                                // super burger
    {128, 25, 20, -500},                                                // super taco
    {129, 20, 25, -200},                                                // nachos
    {130, 45, 40, -300},                                                // super nachos
    {131, 20, 15, -350},                                                // burrito
    {132, 10, 5, 0, frozen},                                            // pepperjack cheese
    {133, 12, 5},                                                       // gouda
    {134, 7, 5},                                                        // swiss cheese
    {135, 15, 35, -50, frozen | slowed},                                // coffee
    {136, 100, 25, -100, frozen | slowed},                              // super coffee
    {137, 10, 100, -50, slowed},                                        // expresso
    {138, 40, 50, 0, burning},                                          // glurpee
    {139, 10, 35, 0, slowed},                                           // soda
    {140, 15, 10},                                                      // meatball
    {141, 40, 10, -150},                                                // fries
    {142, 35, 25},                                                      // noodles
    {143, 40, 40, -350},                                                // spagetti
    {144, 10, 10},                                                      // gold fish
    {145, 12, 8},                                                       // white fish
    {146, 20, 5},                                                       // red fish
    {147, 15, 15},                                                      // green fish
    {148, 10, 40},                                                      // blue fish
    {149, 35, 35},                                                      // purple fish
    {150, 100, 100},                                                    // neon fish
    {151, 80, 80},                                                      // black fish
    {152, 2, 1},                                                        // acorn
    {153, 1, 2},                                                        // peanut
    {154, 50, 20, -150, frozen},                                        // spicy fries
    {155, 20, 20, -250},                                                // fish taco
    {156, 50, 40, 1400, burning | poison},                              // strawberry margarita
    {157, 75, 45, -250},                                                // super fries
    {158, 60, 60, -150, poison | slowed},                               // birthday cake
    {159, 75, 75, -150, poison | frozen | slowed},                      // lava cake
    {160, 50, 50, 0, burning | slowed},                                 // soda float
    {161, 50, 50, -150},                                                // vanilla shake
    {162, 60, 60, -150},                                                // strawberry shake
    {163, 70, 70, -350},                                                // chocolate shake
    {164, 40, 40, -400},                                                // protein bar
    {165, 40, 50, 0, poison},                                           // white boxed wine
    {166, 60, 50, 0, poison},                                           // red boxed wine
    {167, 40, 50, 0, poison},                                           // white wine
    {168, 60, 50, 0, poison},                                           // red wine
    {176, 30, 80, -300, burning},                                       // squidling
    {177, 50, 50, -300, burning | slowed},                              // squeaker fish
    {178, 40, 40, -300, poison | slowed},                               // link fish
    {179, 50, 70, -300, burning},                                       // blue gill
    {180, 80, 60, 300, poison},                                         // poison piranha
    {200, 50, 0},                                                       // red potion
    {201, 0, 50},                                                       // blue potion
};

// The two knights who come with their own armour get far more out of their favourite fare.
struct Favourite {
    int food;
    int armor;
    int health;
    int ostra;
};

constexpr Favourite favourites[] = {{110, 20, 75, 24}, {112, 21, 90, 15}, {115, 20, 75, 0}, {115, 21, 75, 0}};

// A timed ailment ends when the level loop next finds its timer run out.
void cure(StatusEffects& status, int cures) {
    if (cures & burning) status.burning = false;
    if (cures & poison) status.poisonednow = false;
    if (cures & frozen) status.frozentimer = 0;
    if (cures & slowed) status.slowedtimer = 0;
    if (cures & blind) status.blindtimer = 0;
}

} // namespace

void eatsomething(GameState& state, int food) {
    const Food* row = row_of(foods, food);
    state.powers.addedhealth = row ? row->health : 0;
    state.powers.addedostra = row ? row->ostra : 0;
    if (!row) return;

    state.status.bac = row->drink == sobering ? 0 : state.status.bac + row->drink;
    cure(state.status, row->cures);
    if (row->counter) ++(state.stats.*row->counter);

    for (const Favourite& favourite : favourites) {
        if (favourite.food != food || favourite.armor != state.stats.currentarmor) continue;
        state.powers.addedhealth = favourite.health;
        state.powers.addedostra = favourite.ostra;
    }
}

void eat(GameState& state, int food) {
    eatsomething(state, food);
    state.stats.health += state.powers.addedhealth;
    state.stats.ostrapoints += state.powers.addedostra;
}

bool may_eat(const GameState& state) {
    return state.level.areaname != "alienship";
}

} // namespace vandrel
