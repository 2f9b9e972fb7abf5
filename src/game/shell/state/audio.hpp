#pragma once

#include <string>

namespace vandrel {

// The music fields that outlast a return to the title.
struct KeptMusic {
    std::string newsong;      // the address of the next track
    std::string startingmenu; // the scene that follows the title: "INTRO 1" or "MAP"
};

struct MusicState : KeptMusic {
    std::string currentmusic; // the track that plays; a name of no track makes the next level load its own
    int songrequest = 0;      // the download of a track that has yet to play
};

enum class Voice { grudge, johnny, angus };
constexpr const char* words(Voice) {
    return "grudge johnny angus";
}

// Who speaks, and the ticks until he may again: a line plays only while its counter is below 0.
struct KnightVoices {
    Voice currentplayer = Voice::grudge;
    int grudgegoodsound = 1;
    int grudgebadsound = 1;
};

} // namespace vandrel
