#pragma once

#include "engine/draw_list.hpp"
#include "engine/input.hpp"

#include <filesystem>
#include <memory>
#include <vector>

namespace vandrel {

// A resizable window that shows frames and reports what the player does. Throws when there is no display.
class Window {
public:
    struct Options {
        std::filesystem::path art_folder;
        // 0: as wide as the screen's proportions ask for.
        int width = 0;
        int height = 0;
        bool fullscreen = false;
        // A picture of the art folder.
        std::string_view icon;
    };

    explicit Window(const Options& options);
    ~Window();

    // What has happened since the last call, in stage points.
    std::vector<InputEvent> poll();
    bool closed() const;

    // In the desktop's units, which are pixels on all but dense screens.
    int width() const;
    int height() const;
    // The part of the stage that it shows.
    Rect view() const;

    void show(const DrawList& list);
    // How many bytes of the pictures made for the window have been let go of since the last call.
    std::size_t pictures_let_go();
    void hide();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace vandrel
