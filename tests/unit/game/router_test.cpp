/*
 * Tests which scene route picks for a state and which fields it rewrites, and whether sornot_for
 * adds an "s" for a server. The rules run from the last to the first over one state that gathers
 * their fields, so each newly set rule has to win over those set before it. Fields are written and
 * read as text, by name.
 */
#include "game/shell/router.hpp"
#include "game/shell/web.hpp"
#include "play/fields.hpp"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

using Fields = std::vector<std::pair<const char*, const char*>>;

// Holds the fields to set, the scene that must come of them, and what fields must read afterwards;
// without the last part only the scene is checked.
struct Rule {
    Fields before;
    SceneId scene;
    Fields after;
};

// Each rule is tried with the fields of all later rules set too, so that the order is tested with it.
TEST(Router, TakesTheFirstRuleThatHolds) {
    const std::vector<Rule> last_to_first{
        {{{"canexit", "2"}}, SceneId::game},
        {{{"testing", "1"}}, SceneId::editor},
        {{{"enteringarea", "backtomap"}}, SceneId::map},
        {{{"enteringarea", "forced"}}, SceneId::game},
        {{{"entrypoint", "booming"}}, SceneId::boom},
        {{{"entrypoint", "startingcourse"}}, SceneId::game, {{"entrypoint", "extra2"}}},
        {{{"entrypoint", "redportal"}}, SceneId::portal, {{"entrypoint", "test"}}},
        {{{"entrypoint", "startingchallenge"}}, SceneId::portal, {{"entrypoint", "extra2"}}},
        {{{"entrypoint", "yourhouse"}}, SceneId::house},
        {{{"housenap", "1"}}, SceneId::inn, {{"entrypoint", "test"}}},
        {{{"othergame", "1"}},
         SceneId::game,
         {{"areaname", "mapspecials"}, {"levelcode", "6"}, {"enteringarea", "backtomap"}}},
        {{{"entrypoint", "bucket"}}, SceneId::bucket},
        {{{"edityardmode", "2"}}, SceneId::game, {{"entrypoint", "test"}, {"edityardmode", "0"}}},
        {{{"edityardmode", "1"}}, SceneId::yard, {{"edityardmode", "2"}}},
        {{{"entrypoint", "logout"}}, SceneId::bulk_code},
        {{{"enteringarea", "forced2"}, {"levelcode", "maze"}}, SceneId::portal, {{"currentmusic", "off"}}},
        {{{"goingtotopscores", "1"}}, SceneId::topscores, {{"goingtotopscores", "0"}}},
    };
    GameState asked;
    EXPECT_FALSE(route(asked));
    for (const Rule& rule : last_to_first) {
        // Names the rule by its first field, so before must not be empty.
        SCOPED_TRACE(testing::Message() << rule.before[0].first << " " << rule.before[0].second);
        for (const auto& [field, value] : rule.before) ASSERT_TRUE(write_field(asked, field, value));
        // A copy, since route writes to the state it is given: the backtomap left by the othergame
        // rule would otherwise stay set for the rules tried next.
        GameState state = asked;
        EXPECT_EQ(route(state).value().scene, rule.scene);
        for (const auto& [field, value] : rule.after) EXPECT_EQ(read_field(state, field), value);
    }
}

TEST(Web, SpeaksPlainHttpOnlyToThisMachine) {
    for (const char* server : {"127.0.0.1:8080", "localhost", "[::1]:80"})
        EXPECT_EQ(sornot_for({.server = server}), "") << server;
    // A host that merely begins like the local address is foreign, and so is one with a local name
    // before the @, where only a user name stands. A private network's address is another machine
    // too.
    for (const char* server : {"example.org", "127.0.0.1.example.org", "localhost:1@example.org", "10.0.0.1:8080"}) {
        EXPECT_EQ(sornot_for({.server = server}), "s") << server;
    }
}

} // namespace
} // namespace vandrel
