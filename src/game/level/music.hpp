#pragma once

#include <string_view>

// A track that cannot be loaded leaves silence and holds nothing up. A new load replaces one that is under way.

namespace vandrel {

class Game;

// Settles the level's track. The scene goes on to its set-up once that plays.
void start_level_music(Game& game);

// Points `newsong` at the server's copy of a track.
void choose_streamed_song(Game& game, std::string_view track);

// Plays `newsong` as the level's track. A level that is being entered shows the progress, and waits for it.
void loadsong(Game& game);

// Plays `newsong` in place, unless music is off.
void loadsong2(Game& game);

// Plays `newsong`, and then lets the scene play on.
void loadsong3(Game& game);

// Stops every sound, and drops a track that is still on its way.
void stop_music(Game& game);

// Streams a track that the player asked to hear, even with music off.
void preview_song(Game& game, std::string_view track);

} // namespace vandrel
