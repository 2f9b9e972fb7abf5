#pragma once

namespace vandrel {

class Game;

// Chooses whose voice speaks, by the armour that is worn.
void playerscan(Game& game);

// A happy line for a find and a hurt line for a hit, each at most once in four seconds.
void grudgegood(Game& game);
void grudgebad(Game& game);

// The opening's happy line, whatever the voice option.
void grudgegoodsolo(Game& game);

// The cry when the knight is flung, and the thud and grunt when he lands.
void grudgeflysounds(Game& game);
void grudgethudsounds(Game& game);

void vandrelportalin(Game& game);
void vandrelportalout(Game& game);

// The snore at the inn, whatever the voice option.
void vandrelsleeping(Game& game);

// The hum that the beam sword adds to a swing.
void beamswords(Game& game);

} // namespace vandrel
