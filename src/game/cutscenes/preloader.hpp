#pragma once

#include "game/shell/scene.hpp"

namespace vandrel {

// The loading bar and the opening animation, shown once at the start.
class Preloader : public Scene {
public:
    explicit Preloader(Game& game);

private:
    void measure();
    void wait_for_content();
    void begin();
    void skipintro();

    bool loaded_ = false;
};

} // namespace vandrel
