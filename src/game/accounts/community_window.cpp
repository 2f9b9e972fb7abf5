/*
 * Runs a window whose pages are pictures of one clip: entered sets a page up when its picture is
 * reached, and tick scrolls it and watches for what comes next. A tap on the list page goes to
 * loadtopscore, which asks for a list and shows a waiting picture; tick leaves that picture once
 * topscoresloaded is set. One scroller serves the lists and the books, so each page hands it its
 * own limits on entry.
 */
#include "game/accounts/community_window.hpp"

namespace vandrel {
namespace {

// How far each page scrolls.
constexpr double list_top = 115;
// The page moves up as it is scrolled, from y 115 down to this, a way of 1115.
constexpr double list_page_end = -1000;
constexpr double list_view_end = -300;
constexpr double book_top = 107;
constexpr OneBased<double, 4> bookmaxlength{{-1340, -1571, -1000, -1766.4}};

// The pause menu hid them to make way for the window.
void restore_pause_buttons(Game& game) {
    // The score-list scene has no menu, and a level's has no buttons while it is shut.
    for (const char* path : {"pausemenu.rightbutton", "pausemenu.leftbutton", "pausemenu.downbutton"}) {
        if (Node* button = game.screen().find(path)) button->alpha = 1;
    }
}

} // namespace

void CommunityWindow::tick() {
    const bool tapped = scroller_.tick();
    if (node.picture() == list_page) {
        // Noted on each tick, so that coming back from a list finds the page where it was left.
        savedy_ = node["leadermenu"].y;
        if (tapped) loadtopscore();
    } else if (state.scores.topscoresloaded) {
        if (node.picture() == list_wait) node.show(list_view);
        if (node.picture() == course_wait) node.show(course_view);
    }
}

void CommunityWindow::entered(int picture) {
    // The books' pictures follow one another, so the one at first_book + 2 opens book 3.
    if (picture >= first_book && picture <= last_book) return setupbooks(picture - first_book + 1);
    switch (picture) {
    case opened: return open_book();
    case menu: return show_menu();
    case list_page: return show_list_page();
    case list_view: return show_chosen_list();
    case course_view: return show_course_list();
    // Forgets the book, or the next opening would go straight to it again.
    case closing: return state.store.booktoread.clear();
    default: return;
    }
}

void CommunityWindow::open_book() {
    if (state.store.booktoread.empty()) return;
    const std::string label = "book" + state.store.booktoread;
    // A book without a label of its own closes the window again, with the error sound.
    if (node.has_label(label)) {
        node.show(label);
    } else {
        game.play(Sound::errorfx);
        node.play(closing);
    }
}

void CommunityWindow::show_menu() {
    // Passing through the menu makes the list page start at its top again.
    savedy_ = list_top;
    link("leaderboardbutton", list_page);
    node["closebutton"].on_click([this] {
        restore_pause_buttons(game);
        close();
    });
}

void CommunityWindow::show_list_page() {
    link("backbutton2", menu);
    scroll("leadermenu", list_page_end, list_top, savedy_);
}

// Asks for the list whose entry was tapped.
void CommunityWindow::loadtopscore() {
    const Node& sensor = node["sensor"].move_to(scroller_.finger());
    const ScoreList* chosen = nullptr;
    for (const ScoreList& list : score_lists()) {
        // The search does not stop at a hit: if the finger touches two entries, the later one in
        // the list wins.
        if (sensor.touches(node["leadermenu"][list.entry])) chosen = &list;
    }
    // Cleared before the request, or tick would take the previous list for the answer and leave
    // the waiting picture at once.
    state.scores.topscoresloaded = false;
    state.scores.topscorelist = chosen ? chosen->key : "0";
    if (!chosen) return;
    displaytopscore(game);
    node.show(list_wait);
    game.play(Sound::click);
}

void CommunityWindow::show_list(const ScoreList* list, ScoreNote note) {
    Node& view = node["viewtopscores"];
    for (int place = 1; const auto& [name, score] : state.scores.top) {
        view["name" + std::to_string(place)].set_text(name);
        // The place goes up only here, after both fields have used it: name1 and score1, then
        // name2 and score2.
        view["score" + std::to_string(place++)].set_text(score);
    }
    // Without a known list the title is just "--".
    view["toptitle"].set_text("-" + std::string(list ? list->title : "") + "-");
    view["notes"].show(static_cast<int>(note));
    scroll("viewtopscores", list_view_end, list_top, list_top);
}

void CommunityWindow::show_chosen_list() {
    const ScoreList* list = find_score_list(state.scores.topscorelist);
    show_list(list, list ? list->note : ScoreNote::deeds);
    link("backbutton2", list_page);
}

// The course was asked for by its area, so only the server's answer tells which list it is.
void CommunityWindow::show_course_list() {
    const ScoreList* list = find_score_list(state.scores.topscorelist2);
    // A key that belongs to another kind of list counts as unknown, so that its title is not shown
    // over a course.
    show_list(list && list->note == ScoreNote::course ? list : nullptr, ScoreNote::course);
    node["closebutton"].on_click([this] { close(); });
}

void CommunityWindow::setupbooks(int book) {
    node["allbooks"].show(book);
    scroll("allbooks", bookmaxlength[book], book_top, book_top);
    node["closebutton"].on_click([this] { close(); });
}

void CommunityWindow::scroll(std::string_view page, double lowest, double highest, double y) {
    // The page starts at y, which is the top for books and shown lists, but savedy_ for the list
    // page.
    scroller_.take(node[page], node["opening"].local_bounds(), lowest, highest, y);
}

void CommunityWindow::link(std::string_view button, Picture picture) {
    node[button].on_click([this, picture] {
        node.show(picture);
        game.play(Sound::click);
    });
}

void CommunityWindow::close() {
    node.play(closing);
    game.play(Sound::click);
}

} // namespace vandrel
