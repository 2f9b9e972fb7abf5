#pragma once

#include <string>

namespace vandrel {

// What the game runs on, and the player's options.
struct PlatformFlags {
    bool joystick = false;    // levels attach neither touch nor key controls
    bool oncomputer = false;  // key controls, streamed music
    bool onwebsite = false;   // key controls, streamed music, faint on-screen buttons
    bool android = true;      // a touch screen: the player is asked for a button spacing
    std::string sornot = "s"; // what follows "http" in the server's addresses

    int w = 0;              // the screen's longer side in pixels
    int h = 0;              // its shorter side
    int androidbuttons = 0; // the spacing that the player chose; 0 until then
    int buttonadjust = 0;   // how far the side controls move outward, in points

    int currentgameversion = 10;
    double newestgameversion = 0; // as the server reports it

    bool musiconoff = true;
    bool voiceonoff = true;
    bool graphiclevel = true; // hits leave splashes
    int adsturnedoff = 0;     // only travels in the progress record
};

// The keys that are held.
struct KeyState {
    bool upArrow = false;
    bool downArrow = false;
    bool leftArrow = false;
    bool rightArrow = false;
    bool spaceBar = false;
    bool Fkey = false;
    bool Dkey = false;
    bool Rkey = false;
    bool Shiftkey = false;
    bool bulkkeydown = false; // F, D, R or Shift has acted; none acts again until all four are up
};

} // namespace vandrel
