#pragma once

#include "game/accounts/drag_scroller.hpp"
#include "game/accounts/score_lists.hpp"
#include "game/shell/game.hpp"

namespace vandrel {

// The window with the score lists and the books, placed in a scene as `communitymenu` with its origin in its middle.
// Playing it from `opening` shows the book that `booktoread` names ("01" to "04"), or else its menu.
class CommunityWindow : public GameActor {
public:
    enum Picture {
        opening = 2,
        opened = 9,
        menu = 10,
        list_page = 11,
        list_wait = 12,
        list_view = 13,
        first_book = 50,
        last_book = 53,
        course_wait = 100,
        course_view = 101,
        closing = 102,
        closed = 112,
    };

    using GameActor::GameActor;

    void tick() override;
    void entered(int picture) override;

private:
    void open_book();
    void show_menu();
    void show_list_page();
    void loadtopscore();
    void show_list(const ScoreList* list, ScoreNote note);
    void show_chosen_list();
    void show_course_list();
    void setupbooks(int book);

    void scroll(std::string_view page, double lowest, double highest, double y);
    void link(std::string_view button, Picture picture);
    void close();

    DragScroller scroller_;
    double savedy_ = 0;
};

} // namespace vandrel
