/*
 * Feeds finds, notices and ailments to the popup queue and checks the panels, texts and side
 * effects that come out. Entries wait in the bucket of the game state until popupgrabber brings
 * them out, which happens in the fixture's own tick. That tick runs only the stage's objects and
 * the queue, so a test can count ticks with nothing else going on. The last test looks at the
 * drawn commands instead, to see where numbers end up.
 */
#include "game/items/popups.hpp"

#include "game/items/announcement_table.hpp"
#include "game/items/bag.hpp"
#include "game/items/finds.hpp"
#include "game/items/item_table.hpp"
#include "game/items/notices.hpp"
#include "play/table.hpp"
#include "shared_files.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace vandrel {
namespace {

// The queue with the real panels, on a screen that holds only the knight's and the tube's places.
class Popups : public testing::Test {
protected:
    // The two layers are given names because panels are placed by the knight, or by the tube on
    // the river.
    Popups() {
        game.screen().add("Layer", {512, 400}).set_name("player");
        game.screen().add("Layer", {300, 150}).set_name("tube");
    }

    // The objects run before the queue is served, so a panel that comes out now first moves on the
    // next tick. Removed nodes are destroyed last, so the tests never count a panel that ended in
    // this tick.
    void tick(int count = 1) {
        for (int done = 0; done < count; ++done) {
            game.stage.begin_tick();
            game.stage.run_actors(Phase::objects);
            popupgrabber(game);
            game.stage.destroy_removed();
        }
    }

    int waiting(const Loose& entry) const {
        return static_cast<int>(std::count(state.exchange.bucket.begin(), state.exchange.bucket.end(), entry));
    }

    std::vector<Node*> panels() { return table.nodes_of("TextPop"); }

    play::Table table{shared()};
    Game& game = table.game();
    GameState& state = game.state;
};

TEST_F(Popups, ComeInBucketOrderSixTicksApartAndPushEachOtherDown) {
    // The slot decides, not the order of writing: the key in slot 3 comes out before the 104 in
    // slot 20.
    state.exchange.bucket[20] = 104;
    state.exchange.bucket[3] = "redkey";
    tick(6);
    ASSERT_EQ(panels().size(), 1U);
    EXPECT_EQ(state.exchange.itemfoundnow.text(), "redkey");
    EXPECT_EQ(panels()[0]->y, 400 + 120 + 42);

    tick();
    ASSERT_EQ(panels().size(), 2U);
    EXPECT_EQ((*panels()[1])["popuptext1"].text(), "YOU GOT SOME WATERMELON!");
    EXPECT_EQ((*panels()[1])["theicon"].picture(), 104);

    // This makes 91 ticks. The first panel, out since tick 1, is still there, and the next tick
    // ends it.
    tick(84);
    EXPECT_GT(panels().at(0)->y - panels().at(1)->y, 60);
    tick();
    EXPECT_EQ(panels().size(), 1U);
}

TEST_F(Popups, NoTokenIsLostHoweverFullTheQueue) {
    for (int find = 0; find < 30; ++find) popupscanner(game, 356);
    EXPECT_EQ(waiting(356), 30);

    for (int find = 0; find < 35; ++find) {
        take_find(game, item::token);
        popupscanner(game, Notice::noostra);
    }
    // At six ticks an entry this serves 30 entries, fewer than the 35 tokens alone, so the count
    // can't depend on each token having its own turn.
    tick(30 * 6);
    EXPECT_EQ(state.stats.tokens, 35);
    EXPECT_EQ(specificitemscan(state, item::token), 0);
}

TEST_F(Popups, OnTheRiverCardsWaitAndPanelsFollowTheTube) {
    state.play.othergame = true;
    take_find(game, item::amulet);
    for (int find = 0; find < 40; ++find) take_find(game, 260);
    // The amulet was found first, yet a panel comes out at once: a waiting card is passed over and
    // doesn't hold up the finds behind it.
    tick();
    EXPECT_EQ(panels().at(0)->position(), (Point{512, 550}));
    tick(30 * 6);
    EXPECT_EQ(waiting(item::amulet), 1);
    EXPECT_FALSE(state.play.paused());
}

TEST_F(Popups, APurchaseDoesNotRelabelTheNextFind) {
    inventorytest(game, 260);
    take_find(game, 349);
    // The first panel is already the find's, so the purchase brought none of its own, only the
    // sound of the register.
    tick();
    EXPECT_TRUE((*panels().at(0))["popuptext1"].text().starts_with("YOU GOT 1000 GNIT! "));
    EXPECT_EQ(state.play.gnitfound, 1000);
    EXPECT_EQ(table.played[Sound::register_], 1);
}

TEST_F(Popups, AnnouncingHasItsSideEffects) {
    state.stats.ostrapoints = 4;
    for (const int id : {180, 150, 415, 500}) {
        take_find(game, id);
        // Six ticks give each find its turn before the next is taken, so the text left at the end
        // is that of 500.
        tick(6);
    }
    EXPECT_EQ(state.stats.ostrapoints, 0);
    EXPECT_EQ(state.account.itempoststring, " caught a Neon Fish! Wowzers!");
    EXPECT_DOUBLE_EQ(state.stats.diamondluck, 0.01);
    EXPECT_EQ(state.exchange.popuptext, "YOU GOT A LEATHER JERKIN!");
}

TEST_F(Popups, EveryItemEventAndAilmentHasItsPicture) {
    // A label without a panel fails the test from inside this hook, which is why the two loops
    // below expect nothing themselves.
    game.stage.on_unknown_label = [](const Node&, std::string_view label) { ADD_FAILURE() << "no panel " << label; };
    for (int notice = 0; notice <= static_cast<int>(Notice::stopwatch); ++notice) {
        popupscanner(game, static_cast<Notice>(notice));
        tick(6);
    }
    for (int status = 1; status <= static_cast<int>(Status::drunk); ++status) {
        state.status.statuschange = static_cast<Status>(status);
        createstatuspopup(game);
    }

    state.play.othergame = true; // keeps the large cards out of it
    Node& lying = game.screen().add("ItemIcon", 1, {512, 384});
    for (const ItemInfo& info : all_items()) {
        popupscanner(game, info.id);
        tick(6);
        lying.show(info.id).visible = true;
        // Both drawings are made in the same tick and differ only in the icon, so an equal count
        // means that the icon drew nothing.
        const std::size_t with = game.draw().size();
        lying.visible = false;
        EXPECT_GT(with, game.draw().size()) << info.name << " has no icon";
    }
    // An id may have an announcement only if the item table knows that id too.
    for (int id = 1; id < 1000; ++id) EXPECT_TRUE(!announcement_of(id) || item_info(id).id == id) << id;
}

TEST_F(Popups, NoticesLiveOutTheirTime) {
    game.state.account.savinggame = SavingGame::account;
    gamesavedtext(game);
    show_low_life(game);
    state.powers.addedhealth = 25;
    state.powers.addedostra = 8;
    statsup2(game);
    tick();
    EXPECT_EQ(table.node("PlusPoints_StatsUp.healthtext").text(), "+25");
    EXPECT_EQ(table.node("PlusPoints_StatsUp.ostratext").text(), "+8");
    // Showing the gains also uses them up, so they can't be shown a second time.
    EXPECT_EQ(state.powers.addedhealth + state.powers.addedostra, 0);

    // Starts at 1 for the tick above. The count runs on from clip to clip, so they must be listed
    // from the shortest life to the longest; the limit of 200 ends the loop if one never goes.
    int ticks = 1;
    for (const auto& [clip, life] : {std::pair{"PlusPoints_StatsUp", 47}, {"GameSaved", 71}, {"LowLife", 151}}) {
        for (; ticks < 200 && !table.nodes_of(clip).empty(); ++ticks) tick();
        EXPECT_EQ(ticks, life) << clip;
    }
}

// Where the figures of each number are drawn, by their text.
std::map<std::string, Rect> figures(const Game& game) {
    // Equal texts would share one entry, so the numbers under test must all differ.
    std::map<std::string, Rect> drawn;
    for (const DrawCommand& command : game.stage.draw()) {
        if (command.kind == DrawCommand::Kind::text) drawn[command.text] = command.transform.apply(command.box);
    }
    return drawn;
}

// The knight's loss and the blow that he deals a monster on him rise from nearly one point; a third number stands
// between them. Each is written clear of the others, and the first, and one alone, where they rise from.
TEST_F(Popups, NumbersThatRiseTogetherStandApart) {
    Node& layer = game.screen();
    add_points(layer, {500, 300}, Points::taken, "-2", 1.4);
    add_points(layer, {504, 310}, Points::dealt, "3", 1.95);
    add_points(layer, {502, 305}, Points::won, "+10", 1.4);
    add_points(layer, {200, 300}, Points::healed, "+2", 1.4);
    tick(5);
    const std::map<std::string, Rect> drawn = figures(game);
    // All four must be drawn, or a missing number would pass the overlap check unnoticed.
    ASSERT_EQ(drawn.size(), 4U);
    for (const auto& [text, box] : drawn) {
        for (const auto& [other, other_box] : drawn)
            EXPECT_TRUE(text == other || !box.overlaps(other_box)) << text << " " << other;
    }
    EXPECT_NEAR(drawn.at("-2").center().x, 500, 1);
    EXPECT_NEAR(drawn.at("+2").center().x, 200, 1);
    EXPECT_GT(drawn.at("3").x, drawn.at("-2").right());
}

} // namespace
} // namespace vandrel
