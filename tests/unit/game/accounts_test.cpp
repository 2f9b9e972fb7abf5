/*
 * Covers what an account keeps and shows: the text record that is read into a GameState and
 * written back, the line of news about gains, and the community window with its lists and books.
 * The record and news tests work on a bare GameState. The window tests run a game on a table and
 * drive it by script lines, which press, wait, prepare the server's replies and state what is
 * expected.
 */
#include "game/accounts/community_window.hpp"
#include "game/accounts/news_line.hpp"
#include "game/accounts/progress.hpp"
#include "play/script.hpp"
#include "records/user_data_string.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vandrel {
namespace {

// A text that cannot be read makes value() throw and so fails the test.
UserDataString record_of(const std::string& text) {
    return read_user_data(text, [] { return 0.0; }).value();
}

TEST(Progress, EveryStoredFieldComesBackInItsPlace) {
    const std::string zeros = write_user_data({});
    Random random(1);
    // Turns one '0' after another into a '1', each time with a fresh state. If two fields were
    // read or written in each other's place, the 1 would come back somewhere else.
    for (auto at = zeros.find('0'); at != zeros.npos; at = zeros.find('0', at + 1)) {
        std::string text = zeros;
        text[at] = '1';
        GameState state;
        ASSERT_TRUE(parseuserdata(state, text, random));
        ASSERT_EQ(compressuserdata(state), text) << at;
    }
}

TEST(Progress, IsWhatTheServerStores) {
    GameState state;
    Random random(1);
    ASSERT_TRUE(parseuserdata(state, new_progress(), random));
    EXPECT_EQ(user_data_fault(compressuserdata(state)), std::nullopt);
    // The extremes of int must still make a record that the server's check accepts.
    state.stats.gnit = std::numeric_limits<int>::min();
    state.finds.t[400] = std::numeric_limits<int>::max();
    EXPECT_EQ(user_data_fault(compressuserdata(state)), std::nullopt);
}

TEST(Progress, AnOlderRecordIsNotAskedForASpacing) {
    UserDataString record = record_of(new_progress());
    // NaN stands where these fields have no number. Reading must replace it with usable values, a
    // spacing other than 0 and full stamina, instead of passing it on.
    record.androidbuttons = record.stamina = std::nan("");
    record.equip[weapon_slot] = 7;
    GameState state;
    Random random(1);
    ASSERT_TRUE(parseuserdata(state, write_user_data(record), random));
    EXPECT_NE(state.platform.androidbuttons, 0);
    EXPECT_EQ(state.stats.stamina, full_stamina);
    EXPECT_EQ(state.stats.weaponnumber, 7);
}

TEST(NewsLine, TellsTheBestGainSinceTheLastSave) {
    GameState state;
    state.account.username = "K";
    // Adds a gain, makes the line and returns it. The state carries over, so each call tells only
    // what changed since the one before.
    const auto news = [&](int gnit) {
        state.stats.gnit += gnit;
        streamupdates(state);
        return state.account.poststring;
    };
    // The first call has nothing earlier to compare with and yields "0", but it sets the mark: the
    // next line says 250, not 1249.
    EXPECT_EQ(news(999), "0");
    EXPECT_EQ(news(250), "K gained 250 Gnit! Awesome!");
    EXPECT_EQ(news(100), "K gained 100 Gnit! Not bad!");
    EXPECT_EQ(news(50), "K gained 50 Gnit. Neato.");

    state.stats.tokens = 12;
    state.finds.duck[3] = true;
    state.account.itempoststring = " found a Beam Sword! Awesome!";
    EXPECT_EQ(news(0), "K found a Ostra Token! They now have12. They didn't earn any Gnit.");
    // The token was told first although the item was set at the same time; the item waits for this
    // next line.
    EXPECT_EQ(news(-30), "K found a Beam Sword! Awesome! They spent 30 Gnit.");
    // The 20 of health and the 10 of points are told together as 2 hearts.
    state.stats.maxhealth += 20;
    state.stats.maxostrapoints += 10;
    EXPECT_EQ(news(-1), "K found 2 Glass Hearts! They will live longer and stronger! They spent 1 Gnit.");
    EXPECT_EQ(news(0), "K didn't earn any Gnit.");
}

class Community : public testing::Test {
protected:
    void play(std::initializer_list<const char*> lines) {
        for (const char* line : lines) play::play_line(table, line);
    }

    // The book has to be in the store before the window plays. An empty name leads to the buttons
    // and lists, a number to that book; the ten ticks let the window open before anything is
    // pressed.
    void open(const char* book = "") {
        table.game().state.store.booktoread = book;
        table.node("communitymenu").play(CommunityWindow::opening);
        table.tick(10);
    }

    void enter_level() { play({"start account Ada", "level proving 1 12x12", "tile 340 1,1", "enter proving 1"}); }

    play::Shared shared;
    play::Table table{shared};
};

TEST_F(Community, ATapPicksAListAndADragOnlyScrolls) {
    enter_level();
    open();
    // Press and release lie 30 points apart, which makes this a drag: the list moves and no
    // request for scores goes out.
    play({"click communitymenu.leaderboardbutton", "press 512,500", "move 512,470", "tick 3", "release 512,470",
          "expect sent:topscores-display.php == 0", "expect node:communitymenu.leadermenu.y == 85"});
    play({"click communitymenu.leadermenu.gnit", "tick 2", "expect words has \"-RICHEST KNIGHTS-\"",
          "expect node:communitymenu.viewtopscores.name1.text == Ada",
          "expect node:communitymenu.viewtopscores.score1.text == 250"});
    play({"click communitymenu.backbutton2", "expect node:communitymenu.leadermenu.y == 85"});
    // After a failed reply the first row must be empty, not still show Ada from the list before.
    play({"reply topscores-display.php fail", "click communitymenu.leadermenu.kills", "tick 2",
          "expect sent:topscores-display.php:topscorelist == qz_kills",
          "expect node:communitymenu.viewtopscores.name1.text == \"\""});
}

TEST_F(Community, ABookScrollsToItsEndAndIsForgottenOnClosing) {
    enter_level();
    open("04");
    // The drag goes far beyond the book's length, so the position checked is where scrolling
    // stops.
    play({"press 512,500", "move 512,-3000", "release 512,-3000", "expect node:communitymenu.allbooks.y ~ -1766.4",
          "click communitymenu.closebutton", "until node:communitymenu.picture == 112"});
    EXPECT_EQ(table.game().state.store.booktoread, "");
    open("99");
    // A book that does not exist sounds the error and closes the window without a click.
    play({"expect played:errorfx == 1", "until node:communitymenu.picture == 112"});
}

TEST_F(Community, TheCourseListIsTitledByTheReplyAndLeadsOnToTheLevel) {
    enter_level();
    // Both lines must come before the scene starts, since the scene sends its one request by
    // itself.
    play({"set topscorelist lavapit", "reply topscores-display.php topscorelist2=qz_level3"});
    table.game().go(SceneId::topscores, {}, Playhead::stopped);
    play({"until words has \"-LAVA PIT-\"", "expect sent:topscores-display.php == 1", "click communitymenu.closebutton",
          "until scene == GAME within 12"});
}

} // namespace
} // namespace vandrel
