/*
 * Runs the engine's stage without a window: a library is read from the art script below, nodes are
 * built from its clips, and the tests feed in ticks and input events. Results are read from the
 * nodes, from a log that handlers and actors write to, or from the list of draw commands. The
 * fixture's tick goes through a frame's steps in a fixed order, with removed nodes destroyed last.
 * The view tests at the end of the drawing part also check how windows of other proportions are
 * filled.
 */
#include "engine/stage.hpp"

#include "engine/pixels.hpp"

#include <gmock/gmock.h>
#include <variant>

namespace vandrel {
namespace {

using testing::ElementsAre;
using Kind = InputEvent::Kind;

// The x=-171 and w=1366 that recur here are the wide frame: 1024 points with 171 more on either
// side. Clips that reach its edges are the ones a larger window has to carry further.
constexpr const char* art = R"(
clip Layer
clip Block
  fill #fff w=64 h=64
  shape oval 0 0 64 64
clip Paint
  fill #fff w=64 h=64
clip Loop
  pictures 3
clip Door
  stop 1 6
  picture 1-2 shut
    child knob Loop x=5
  picture 3-6 opening
    child knob Loop x=9
      key 4 y=30 ease=linear
    child draught Loop
clip Backdrop
  fill #111111 x=-171 w=1366 h=768
clip Sky
  fill #222222 x=-171 w=1366 h=100
clip Sign
  fill #333333 x=100 y=100 w=50 h=50
clip Tile
  fill #444444 w=228 h=84
clip Floor
  draw Tile x=-171 y=600 repeat=6,3 step=228,84
drawing sky 0 0 1366 300 0
patch 0 0 1366 300 sky.png
drawing dusk 0 0 1600 1600 0
patch 0 0 1600 1600 dusk.png
clip Skyline
  draw sky x=-171
clip Dusk
  draw dusk x=-300 y=-300
drawing pier 0 0 200 100 0
patch 0 0 200 100 pier.png
clip Pier
  draw pier x=300 y=668
clip Form
  text name "" w=200 h=40 align=left input max=5
  text password "" y=50 w=200 h=40 input masked
  text note "one two three four" y=100 w=100 h=60 size=20
)";

struct StageTest : testing::Test {
    void tick(int count = 1) {
        for (; count > 0; --count) {
            stage.begin_tick();
            stage.advance_clips();
            stage.run_actors(Phase::objects);
            stage.destroy_removed();
        }
    }

    void send(Kind kind, Point at, int pointer = 0) {
        stage.input().handle({.kind = kind, .pointer = pointer, .at = at});
    }
    void press(Key key) { stage.input().handle({.kind = Kind::key_down, .key = key}); }
    void type(const char* text) { stage.input().handle({.kind = Kind::text, .text = text}); }

    // The order of these members matters: the stage is built from the library, and root refers
    // into the stage.
    Library library{art};
    Stage stage{library};
    Node& root = stage.root();
    std::vector<std::string> log;
};

TEST_F(StageTest, PicturesClampWrapAndStop) {
    Node& loop = root.add("Loop");
    tick(3);
    // Three ticks lead from picture 1 to 2, to 3 and round to 1 again.
    EXPECT_EQ(loop.picture(), 1);
    EXPECT_EQ(loop.show(99).picture(), 3);
    // An unknown label leaves the clip where it is, unlike a number, which is clamped to the range
    // 1 to 3.
    EXPECT_EQ(loop.show("nowhere").picture(), 3);
    EXPECT_EQ(loop.show(-4).picture(), 1);

    Node& door = root.add("Door").play("opening");
    // Ten ticks would carry the door well past its end; the stop on 6 holds it there.
    tick(10);
    EXPECT_EQ(door.picture(), 6);
    // Indexing by a name that no child has throws, while find gives a null pointer for it.
    EXPECT_THROW(door["handle"], ArtError);
}

TEST_F(StageTest, AChildOnBothPicturesStaysAndFollowsItsKeys) {
    Node& door = root.add("Door");
    Node& knob = door["knob"];
    door.show(4);
    EXPECT_EQ(&door["knob"], &knob);
    // The key's 4 counts within the span 3-6, so y=30 belongs to picture 6. Picture 4 is one of
    // three even steps towards it, which gives y=10; x=9 is the span's own.
    EXPECT_EQ(knob.position(), (Point{9, 10}));

    // The draught exists only on pictures 3-6. A NodeRef turns false when its node goes, where a
    // plain reference would be left dangling.
    const NodeRef draught = door["draught"];
    door.show("shut");
    EXPECT_FALSE(draught);
    EXPECT_EQ(door.find("draught"), nullptr);
}

TEST_F(StageTest, HooksRunOncePerArrivalAndMayJumpOrRemove) {
    int arrivals = 0;
    stage.on_picture("Door", 3, [&](Node&) { ++arrivals; });
    stage.on_picture("Door", 4, [](Node& door) { door.play(5); });
    stage.on_picture("Door", 6, [](Node& door) { door.remove(); });
    // show already arrives at 3 and runs the hook; play(3) on the same picture is no second
    // arrival. The next tick reaches 4, whose hook jumps to 5 within that tick, and the one after
    // reaches 6, whose hook removes the door.
    const NodeRef door = root.add("Door").show(3).play(3);
    EXPECT_EQ(arrivals, 1);
    tick();
    EXPECT_EQ(door->picture(), 5);
    tick();
    EXPECT_FALSE(door);
}

TEST_F(StageTest, ActorsRunOldestFirstAndNewOnesWaitATick) {
    struct Talker : Actor {
        Talker(Node& node, std::function<void()> talk) : Actor(node), talk(std::move(talk)) {}
        void tick() override { talk(); }
        std::function<void()> talk;
    };
    Node& first = root.add("Layer");
    first.attach<Talker>([&] {
        log.push_back("first");
        first.remove();
        root.add("Layer").attach<Talker>([&] { log.push_back("third"); });
    });
    root.add("Layer").attach<Talker>([&] { log.push_back("second"); });
    // The first tick runs "first" and "second"; the layer added meanwhile has to wait. The second
    // tick runs "second" and then "third", as the first node is gone.
    tick(2);
    EXPECT_THAT(log, ElementsAre("first", "second", "second", "third"));
}

TEST_F(StageTest, PointTestsUseShapesAndBoxTestsBounds) {
    // With the offset of 100 and the scale of 2, the block covers 100 to 228 across and the paint
    // 1380 to 1508. The probe, at 600 to 664, lies in the gap and overlaps neither.
    Node& layer = root.add("Layer", {100, 0}).set_scale(2);
    Node& block = layer.add("Block").fix();
    layer.add("Paint", {640, 0}).fix();
    Node& probe = root.add("Paint", {600, 10});
    // Neither transparency nor invisibility takes a node out of the tests below.
    block.alpha = 0;
    block.visible = false;

    EXPECT_TRUE(layer.hits({164, 64}));
    EXPECT_FALSE(layer.hits({104, 4})) << "the corner of the oval's box";
    EXPECT_FALSE(layer.hits({1400, 64})) << "paint without a shape";
    EXPECT_TRUE(layer.touches(probe)) << "a layer's box spans its content";
    EXPECT_FALSE(block.touches(probe));

    // A block squeezed to no width no longer counts towards the layer's box, which shrinks to the
    // paint and leaves the probe outside. This must work although the block was fixed before.
    block.scale_x = 0;
    EXPECT_FALSE(layer.hits({164, 64}));
    EXPECT_FALSE(layer.touches(probe));
    EXPECT_FALSE(root.add("Layer", {610, 20}).touches(probe));
}

TEST_F(StageTest, FixedNodesAreCulledAndKeepTheirOrder) {
    Node& layer = root.add("Layer");
    for (int column = 0; column < 100; ++column) {
        Node& block = layer.add("Paint", {column * 200.0, 100});
        // The one block that is not fixed must still be drawn between its fixed neighbours, in the
        // order of the children.
        if (column != 2) block.fix();
    }
    layer.children()[1]->remove();
    tick();
    std::vector<double> lefts;
    for (const DrawCommand& command : stage.draw()) lefts.push_back(command.transform.tx);
    // The block at 200 was removed, and 1000 is the last left edge inside the view; the block at
    // 1200 and those after it give no commands.
    EXPECT_THAT(lefts, ElementsAre(0, 400, 600, 800, 1000));
}

// A figure of a back layer is drawn again from a front one, where it stands and as it looks at that moment.
TEST_F(StageTest, AnEchoDrawsItsSourceWhereItStandsInFrontOfWhatLiesBetween) {
    Node& back = root.add("Layer", {100, 0});
    Node& figure = back.add("Paint", {10, 20});
    root.add("Sign");
    Node& front = root.add("Layer", {100, 0});
    Node& echo = front.add("Layer").echo(figure);
    echo.alpha = 0.5;
    // An echo of an echo and an echo of the very layer that holds it add no commands, so neither
    // can draw itself without end.
    front.add("Layer").echo(echo);
    front.add("Layer").echo(front);
    figure.move_to({30, 40});

    std::vector<std::pair<double, int>> drawn; // where each paint's left lies, and how strongly it is drawn
    for (const DrawCommand& command : stage.draw())
        drawn.emplace_back(command.transform.apply(command.box).x, command.color.alpha);
    // The figure was moved after its echo was made, and both are drawn at 100 + 30 = 130. The sign
    // at 100 comes between them, and the echo's alpha of 0.5 becomes 128 of 255.
    EXPECT_THAT(drawn, ElementsAre(std::pair{130.0, 255}, std::pair{100.0, 255}, std::pair{130.0, 128}));

    figure.remove();
    tick();
    EXPECT_THAT(stage.draw(), ElementsAre(testing::Field(&DrawCommand::color, Color::rgb(0x333333))));
}

TEST(Views, AWindowIsFilledAndItsFrameFitsInIt) {
    struct Case {
        double width, height;
        Rect frame;
    };
    for (const auto& [width, height, frame] :
         {Case{1024, 768, {0, 0, 1024, 768}}, Case{1366, 768, {-171, 0, 1366, 768}},
          Case{2400, 1080, {-171, 0, 1366, 768}}, Case{1080, 2400, {0, 0, 1024, 768}},
          Case{768, 768, {0, 0, 1024, 768}}}) {
        // The view grows past the frame in one direction only. A window of 2400 by 1080 keeps the
        // height of 768 and gets a view about 1707 wide; one of 768 by 768 keeps the width of 1024
        // and gets a view 1024 high.
        const Rect view = view_for(width, height);
        const Rect shown = frame_for(width, height);
        EXPECT_EQ(std::tie(shown.x, shown.width, shown.height), std::tie(frame.x, frame.width, frame.height)) << width;
        EXPECT_DOUBLE_EQ(view.width / view.height, width / height) << width;
        EXPECT_TRUE(view.x <= frame.x + 1e-9 && view.right() >= frame.right() - 1e-9 && view.y <= frame.y + 1e-9 &&
                    view.bottom() >= frame.bottom() - 1e-9)
            << width;
        EXPECT_TRUE(view.width == frame.width || view.height == frame.height) << width;
    }
}

TEST_F(StageTest, BackdropsAreCarriedToTheEdgesOfAWiderOrTallerWindow) {
    for (const char* clip : {"Backdrop", "Sky", "Sign", "Floor", "Skyline", "Dusk", "Pier"}) root.add(clip);
    // Where commands paint: those of a fill's colour, or those of a picture.
    const auto boxes = [&](std::variant<std::uint32_t, std::string_view> paint) {
        // An image command is compared by the name of its picture, any other by its colour, and a
        // box is cut to the command's crop so that only what is really painted counts.
        std::vector<Rect> found;
        for (const DrawCommand& command : stage.draw()) {
            const bool image = command.kind == DrawCommand::Kind::image;
            if (image ? paint == decltype(paint){command.image}
                      : paint == decltype(paint){static_cast<std::uint32_t>(hex_of(command.color))}) {
                const Rect box = command.transform.apply(command.box);
                found.push_back(command.crop ? box.intersected(*command.crop) : box);
            }
        }
        return found;
    };
    const auto all_of = [](const std::vector<Rect>& found) {
        // at throws when nothing was found, so a paint that is missing altogether fails the test.
        Rect all = found.at(0);
        for (const Rect& box : found) all = all.united(box);
        return all;
    };

    stage.view = {-171, 0, 1366, 768};
    // With the view equal to the wide frame nothing needs carrying further, so this count is the
    // baseline for the last check.
    const std::size_t framed = stage.draw().size();
    EXPECT_THAT(boxes(0x111111u), ElementsAre(Rect{-171, 0, 1366, 768}));

    // Reaches 229 points past the wide frame on the left and right, and 200 points above and below
    // it.
    stage.view = {-400, -200, 1824, 1168};
    EXPECT_THAT(boxes(0x111111u), ElementsAre(stage.view));
    // The strip touches the top and both sides, so it grows by 200 upwards and its height becomes
    // 300, while its lower edge stays at 100.
    EXPECT_THAT(boxes(0x222222u), ElementsAre(Rect{-400, -200, 1824, 300}));
    EXPECT_THAT(boxes(0x333333u), ElementsAre(Rect{100, 100, 50, 50}));
    // Six tiles of 228 end at 1197 and three of 84 at 852, so the repeat has to go on sideways and
    // downwards to cover the view, but not above 600.
    const Rect floor = all_of(boxes(0x444444u));
    EXPECT_LE(floor.x, -400);
    EXPECT_GE(floor.right(), 1424);
    EXPECT_EQ(floor.y, 600);
    EXPECT_GE(floor.bottom(), 968);
    // A picture as wide as the frame is mirrored at its sides and drawn out above; one that reaches further is left
    // alone, or copies of it would lie over it.
    EXPECT_EQ(all_of(boxes("sky.png")).intersected(stage.view), (Rect{-400, -200, 1824, 500}));
    EXPECT_THAT(boxes("dusk.png"), ElementsAre(Rect{-300, -300, 1600, 1600}));
    // What stands on the frame's edge is drawn out beyond it, behind everything.
    EXPECT_THAT(boxes("pier.png"), ElementsAre(Rect{300, 768, 200, 200}, Rect{300, 668, 200, 100}));
    const DrawList painted = stage.draw();
    // Gives a position in drawing order. The pier was added last, so only its drawn-out part, from
    // 768 down to 968, can come before the backdrop.
    const auto first = [&](auto matches) { return std::ranges::find_if(painted, matches) - painted.begin(); };
    EXPECT_LT(first([](const DrawCommand& command) { return command.image == "pier.png"; }),
              first([](const DrawCommand& command) { return command.color == Color::rgb(0x111111); }));
    EXPECT_GT(stage.draw().size(), framed);
}

TEST_F(StageTest, PressesBubbleAndAlwaysGetTheirRelease) {
    Node& layer = root.add("Layer").on_click([&] { log.push_back("layer"); });
    layer.add("Paint").on_click([&] { log.push_back("covered"); });
    Node& top = layer.add("Paint").on_click([&] { log.push_back("top"); });
    top.on_release([&](const Pointer& pointer) { log.push_back("up" + std::to_string(pointer.id)); });
    // A node that is fully transparent still takes presses, and so still hides the sibling beneath
    // it.
    top.alpha = 0;

    send(Kind::pointer_down, {5, 5}, 1);
    send(Kind::pointer_down, {5, 5}, 2);
    send(Kind::pointer_down, {5, 5}, 3);
    send(Kind::pointer_up, {500, 500}, 2);
    send(Kind::pointer_up, {9, 9}, 1);
    send(Kind::focus_lost, {});
    // Pointer 2 is let go outside, which gives a release but no click. Pointer 1 ends on the node,
    // so its click follows the release and goes on to the parent. Pointer 3 gets its release from
    // the loss of focus, again without a click.
    EXPECT_THAT(log, ElementsAre("up2", "up1", "top", "layer", "up3"));
}

TEST_F(StageTest, KeysDoNotRepeatAndAreLetGoWithTheFocus) {
    stage.input().on_key([&](Key, bool down) { log.push_back(down ? "down" : "up"); });
    press(Key::space);
    // A second press with no release in between is what a held key sends, and is dropped.
    press(Key::space);
    send(Kind::focus_lost, {});
    EXPECT_THAT(log, ElementsAre("down", "up"));
}

TEST_F(StageTest, FieldsAreEditedByLetterAndMasked) {
    Node& form = root.add("Form");
    send(Kind::pointer_down, {190, 20});
    type("ab\n\xc3\xa9xyz");
    // The line break is left out and the accented letter counts as one of the five allowed
    // although it takes two bytes, so only the z finds no room.
    EXPECT_EQ(form["name"].text(), "ab\xc3\xa9xy");

    send(Kind::pointer_down, {14, 20});
    send(Kind::pointer_move, {40, 20});
    type("Q");
    press(Key::erase);
    // The drag selects the b and the accented letter, and Q replaces both to give "aQxy". The
    // erase key then takes the letter after the caret, the x.
    EXPECT_EQ(form["name"].text(), "aQy");

    press(Key::tab);
    type("pw");
    for (const DrawCommand& command : stage.draw()) {
        if (!command.text.empty()) log.push_back(command.text);
    }
    // Tab moved the typing on to the password, which is drawn as one bullet for each letter. The
    // note is broken to its own width and gives one command per line.
    EXPECT_THAT(log, ElementsAre("aQy", "\u2022\u2022", "one two", "three four"));
}

} // namespace
} // namespace vandrel
