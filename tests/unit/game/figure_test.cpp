#include "engine/clip.hpp"
#include "engine/stage.hpp"
#include "shared_files.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace vandrel {
namespace {

// The villager's pictures turned to the right, to the left and away.
enum Turn { right = 1, left = 2, away = 3 };

// What a villager turned so paints, as pictures in their colours, with every look at 0 but one.
std::set<std::string> paint(Turn turn, std::string_view look, int choice) {
    Stage stage(shared().library);
    Node& node = stage.root().add("Civilian", turn, {512, 400});
    if (choice > 0) node.set_look(look, choice);
    std::set<std::string> painted;
    for (const DrawCommand& command : stage.draw()) {
        const Color& c = command.color;
        painted.insert(fmt::format("{} #{:02x}{:02x}{:02x}", command.image, c.red, c.green, c.blue));
    }
    return painted;
}

// What the part adds to the bare figure.
std::set<std::string> part_of(Turn turn, std::string_view look, int choice) {
    const std::set<std::string> bare = paint(turn, "", 0);
    std::set<std::string> part;
    std::ranges::set_difference(paint(turn, look, choice), bare, std::inserter(part, part.end()));
    return part;
}

bool holds(const std::set<std::string>& whole, const std::set<std::string>& part) {
    return std::ranges::includes(whole, part);
}

// A villager is the same person from every side. For every choice of every part, what it adds to the figure turned to
// the right and to the left is the same; from the front and from behind it is the same pictures in the same colours,
// or one side adds to the other's: the face and beard in front of the head, a nape under the hair behind it, a belt
// or apron on the shirt. A choice that shows from the front shows from behind. The hood alone is drawn anew for its
// back.
TEST(Figure, EveryLookIsTheSamePersonFromBehind) {
    struct Part {
        const char* look;
        const char* choices;
    };
    const Part parts[] = {{"head", "FigureHead"},      {"hair", "FigureHair"},  {"shirt", "FigureShirt"},
                          {"sleeves", "FigureSleeve"}, {"hands", "FigureHand"}, {"shoes", "FigureShoe"}};
    const Library& library = shared().library;
    for (const Part& part : parts) {
        const int choices = library.clip(part.choices).pictures;
        int shown = 0;
        for (int choice = 1; choice <= choices; ++choice) {
            const std::set<std::string> front = part_of(right, part.look, choice);
            const std::set<std::string> back = part_of(away, part.look, choice);
            shown += !front.empty();
            EXPECT_EQ(part_of(left, part.look, choice), front) << part.look << " " << choice;
            const bool hood = std::string_view(part.look) == "head" && choice == 27;
            EXPECT_EQ(front.empty(), back.empty()) << part.look << " " << choice;
            if (hood) continue;
            EXPECT_TRUE(holds(front, back) || holds(back, front))
                << part.look << " " << choice << ": from the front " << fmt::format("{}", fmt::join(front, ", "))
                << "; from behind " << fmt::format("{}", fmt::join(back, ", "));
        }
        EXPECT_GE(shown, 6) << part.look;
    }
}

} // namespace
} // namespace vandrel
