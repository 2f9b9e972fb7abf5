#pragma once

namespace vandrel {

class Game;

// One tick of the ride, from the first glide to the landing.
void bucketloop(Game& game);

// The tube has struck something: the faster, the worse it hurts.
void buckethit(Game& game);

// Cuts health and power to their maxima, and shows them.
void showbucketstats(Game& game);

} // namespace vandrel
