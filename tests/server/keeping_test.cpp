#include "fixtures.hpp"
#include "records/area_string.hpp"
#include "records/fields.hpp"
#include "records/form.hpp"
#include "records/level_string.hpp"
#include "records/scripts.hpp"
#include "records/text.hpp"
#include "server/secrets.hpp"
#include "server/service.hpp"
#include "server/storage/database.hpp"
#include "server/storage/sqlite.hpp"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

// What the server keeps for each player and for the author, held through the scripts without a network.
namespace vandrel::server {
namespace {

using namespace std::chrono_literals;

const std::string password = "open sesame";
const std::string author = "Bearer the key";

struct Player {
    std::string name;
    std::string cookie;
};

// Whoever has rows of their own: a player, and a level that the author edited.
struct Owner {
    Player player;
    std::string area;
    int level;
};

bool accepted(const Response& response) {
    return response.status == 200 && response.body != "stat=fail";
}

// A record whose section `section` has `count` fields, and the rest as they were.
std::string with_fields(const std::string& record, std::size_t section, std::size_t count) {
    std::string text;
    for (std::size_t at = 0; const std::string_view fields : split(record, section_separator)) {
        if (at > 0) text += section_separator;
        if (at++ != section) text += fields;
        else
            for (std::size_t field = 0; field < count; ++field) text += field ? "a0" : "0";
    }
    return text;
}

struct Keeping : testing::Test {
    Sandbox sandbox;
    std::chrono::sys_seconds now{std::chrono::sys_days{std::chrono::January / 3 / 2026} + 5h};
    int joined = 0;
    Service service{{.world = load_world(sandbox / "world"),
                     .data_folder = sandbox / "data",
                     .author_key = "the key",
                     .clock = [this] { return now; },
                     .cheap_hashing = true}};

    Response post(std::string_view script, const Form& variables, const std::string& cookie = "",
                  const std::string& authorization = "", const std::string& peer = "127.0.0.1") {
        return service.handle({.path = std::string(script),
                               .body = variables.encode(),
                               .cookie = cookie,
                               .authorization = authorization,
                               .peer = peer});
    }

    // The cookie is what the game sends back: the reply's up to its first ";". Each player joins from an address of
    // their own, as the server holds back an address that makes many accounts.
    Player join(const std::string& name) {
        const std::string peer = "10.0.0." + std::to_string(++joined);
        const Response created = post(scripts::create_user, {{"usertest", name}, {"passtest", password}}, "", "", peer);
        EXPECT_TRUE(accepted(created)) << name;
        return {name, created.set_cookie.substr(0, created.set_cookie.find(';'))};
    }

    Response as(const Player& player, std::string_view script, Form variables) {
        variables.set("username", player.name);
        return post(script, variables, player.cookie);
    }

    Response as_author(std::string_view script, const Form& variables) { return post(script, variables, "", author); }

    // Gives an owner one of everything that is kept.
    void fill(const Owner& owner) {
        const Form save{{"string", progress_record(7)}, {"gnit", "7"},          {"kills", "3"},
                        {"poststring", "Kept news"},    {"challengedone", "1"}, {"challengecode", "meadow"},
                        {"challengescore", "40"}};
        EXPECT_TRUE(accepted(as(owner.player, scripts::save_progress, save)));
        const std::string yard = write_level({.levelground = 5, .leveltype = 9000});
        EXPECT_TRUE(accepted(as(owner.player, scripts::save_yard, {{"housespot", "2"}, {"string", yard}})));
        const Form level{
            {"area", owner.area}, {"levelnumber", std::to_string(owner.level)}, {"string", write_level({})}};
        EXPECT_TRUE(accepted(as_author(scripts::save_level, level)));
    }

    // Every row that is kept for an owner, one a line; with none, every row of the database.
    std::string rows(const Owner* owner = nullptr) {
        Connection database(sandbox / "data/vandrel.db", Connection::Access::read);
        Rows rows = database.query(
            "WITH mine(id) AS (SELECT id FROM accounts WHERE ?1 IN ('', name)) "
            "SELECT 'progress', account, record || ' ' || news FROM progress JOIN mine ON id = account "
            "UNION ALL SELECT 'yard ' || plot, account, record FROM yards JOIN mine ON id = account "
            "UNION ALL SELECT 'score ' || list, account, score FROM scores JOIN mine ON id = account "
            "UNION ALL SELECT 'session', account, token_hash || last_used FROM sessions JOIN mine ON id = account "
            "UNION ALL SELECT 'level', area || ' ' || code, record FROM levels WHERE ?2 IN ('', area || ' ' || code) "
            "UNION ALL SELECT 'area', name, record FROM areas WHERE ?2 = '' ORDER BY 1, 2, 3",
            owner ? owner->player.name : "", owner ? fmt::format("{} {}", owner->area, owner->level) : "");
        std::string lines;
        while (rows.next()) lines += fmt::format("{} {} {}\n", rows.text(0), rows.text(1), rows.text(2));
        return lines;
    }
};

// Each script is tried both ways round, so that neither the account made first nor the one made later leaks into
// the other. What the one who acts is shown must not change once the other has something of their own.
TEST_F(Keeping, EachOwnerTouchesOnlyTheirOwnRows) {
    const std::string yard = write_level({.levelground = 8, .leveltype = 9000});
    const std::string level = write_level({.levelground = 3});
    const struct {
        const char* what;
        std::function<Response(const Owner&)> act;
    } cases[]{
        {"logging in",
         [&](const Owner& actor) {
             return post(scripts::login,
                         {{"usertest", actor.player.name}, {"passtest", password}, {"currentapp", "x"}});
         }},
        {"saving progress and news",
         [&](const Owner& actor) {
             return as(actor.player, scripts::save_progress,
                       {{"string", progress_record(7)}, {"gnit", "7"}, {"kills", "4"}, {"poststring", "Mine"}});
         }},
        {"saving without news",
         [&](const Owner& actor) {
             return as(actor.player, scripts::save_progress, {{"string", progress_record(8)}});
         }},
        {"finishing a course",
         [&](const Owner& actor) {
             return as(actor.player, scripts::save_progress,
                       {{"string", progress_record(1)},
                        {"challengedone", "1"},
                        {"challengecode", "meadow"},
                        {"challengescore", "90"}});
         }},
        {"loading a yard",
         [&](const Owner& actor) {
             return as(actor.player, scripts::load_yard, {{"housespot", "2"}});
         }},
        {"saving a yard",
         [&](const Owner& actor) {
             return as(actor.player, scripts::save_yard, {{"housespot", "2"}, {"string", yard}});
         }},
        {"buying a house", [&](const Owner& actor) { return as(actor.player, scripts::buy_house, {}); }},
        {"starting afresh", [&](const Owner& actor) { return as(actor.player, scripts::reset_houses, {}); }},
        {"coming back the next day",
         [&](const Owner& actor) {
             now += 24h;
             return as(actor.player, scripts::buy_house, {});
         }},
        {"loading a level",
         [&](const Owner& actor) {
             return post(scripts::load_level, {{"area", actor.area}, {"levelcode", std::to_string(actor.level)}});
         }},
        {"saving a level",
         [&](const Owner& actor) {
             return as_author(scripts::save_level,
                              {{"area", actor.area}, {"levelnumber", std::to_string(actor.level)}, {"string", level}});
         }},
    };
    for (int round = 1; const auto& [what, act] : cases) {
        for (const bool first_acts : {true, false}) {
            const std::string area = fmt::format("round{}", round);
            const Owner first{join(fmt::format("First {}", round)), area, 45};
            const Owner second{join(fmt::format("Second {}", round++)), area, 46};
            const Owner& actor = first_acts ? first : second;
            const Owner& other = first_acts ? second : first;

            const Response alone = act(actor);
            EXPECT_TRUE(accepted(alone)) << what;
            fill(other);
            const std::string kept = rows(&other);
            EXPECT_NE(kept, "") << what;
            EXPECT_EQ(act(actor).body, alone.body) << what << (first_acts ? ", the first" : ", the later");
            EXPECT_EQ(rows(&other), kept) << what << (first_acts ? ", the first" : ", the later");
        }
    }
}

// A renewal that reached past its own session would reach those whose stored hashes sort after it, or those before:
// so the one that sorts first is used first, then the other.
TEST_F(Keeping, UsingASessionRenewsThatOneAlone) {
    std::array players{join("Ann"), join("Bob")};
    std::ranges::sort(players, {}, [](const Player& player) {
        return token_hash(player.cookie.substr(player.cookie.find('=') + 1));
    });
    for (std::size_t user = 0; user < players.size(); ++user) {
        const Owner other{players[1 - user], "", 0};
        now += 24h;
        const std::string kept = rows(&other);
        EXPECT_EQ(as(players[user], scripts::buy_house, {}).status, 200) << user;
        EXPECT_EQ(rows(&other), kept) << user;
    }
}

TEST_F(Keeping, AMalformedRecordIsRefusedAndNothingIsStored) {
    const Owner ann{join("Ann"), "meadow", 45};
    fill(ann);
    ASSERT_TRUE(accepted(as_author(scripts::save_area, {{"area", "meadow"}, {"string", write_area({})}})));
    const std::string kept = rows();
    ASSERT_NE(kept, "");

    const std::string progress = progress_record(9), level = write_level({}), area = write_area({});
    const std::pair<std::string_view, std::string> records[]{
        {scripts::save_progress, "any text"},
        {scripts::save_progress, level},
        {scripts::save_progress, progress.substr(0, progress.rfind(section_separator))},
        {scripts::save_yard, "any text"},
        {scripts::save_yard, progress},
        {scripts::save_yard, with_fields(level, 2, 1999)},
        {scripts::save_level, "any text"},
        {scripts::save_level, area},
        {scripts::save_area, "any text"},
        {scripts::save_area, level},
        {scripts::save_area, with_fields(area, 1, 23)},
        {scripts::save_area, with_fields(area, 1, 25)},
    };
    for (const auto& [script, record] : records) {
        const Form save{{"username", "Ann"}, {"housespot", "2"}, {"area", "meadow"},         {"levelnumber", "45"},
                        {"string", record},  {"gnit", "9"},      {"poststring", "Lost news"}};
        const Response reply = post(script, save, ann.player.cookie, author);
        EXPECT_EQ(reply.status, 400) << script << ": " << record.substr(0, 60);
        EXPECT_EQ(rows(), kept) << script << ": " << record.substr(0, 60);
    }
}

// A lower limit has its edge above what is one past it.
TEST_F(Keeping, EveryLimitHoldsAtItsEdgeAndNotOnePast) {
    const Player ann = join("Ann");
    const auto create = [&](const std::string& name, const std::string& password, const std::string& email) {
        const std::string peer = "10.0.1." + std::to_string(++joined);
        return post(scripts::create_user, {{"usertest", name}, {"passtest", password}, {"email", email}}, "", "", peer);
    };
    const auto save = [&](const std::string& record, const std::string& news) {
        return as(ann, scripts::save_progress, {{"string", record}, {"poststring", news}});
    };
    const auto letters = [](const std::string& letter, int count) {
        std::string text;
        while (count-- > 0) text += letter;
        return text;
    };
    constexpr int thirty_days = 30 * 24 * 60 * 60;
    const struct {
        const char* limit;
        int edge, past;
        std::function<Response(int)> request;
    } limits[]{
        {"the longest name", 20, 21, [&](int n) { return create(std::string(n, 'n'), password, ""); }},
        {"the shortest name", 1, 0, [&](int n) { return create(std::string(n, 'm'), password, ""); }},
        {"the longest password, in letters", 200, 201,
         [&](int n) { return create(fmt::format("Long {}", n), letters("é", n), ""); }},
        {"the shortest password", 8, 7, [&](int n) { return create(fmt::format("Short {}", n), letters("p", n), ""); }},
        {"the longest e-mail address", 254, 255,
         [&](int n) { return create(fmt::format("Mail {}", n), password, std::string(n, 'e')); }},
        {"the longest key", 64, 65,
         [&](int n) {
             return post(scripts::load_level, {{"area", std::string(n, 'k')}, {"levelcode", "1"}});
         }},
        {"the longest news line, in bytes", 2000, 2001,
         [&](int n) { return save(progress_record(1), std::string(n, 'w')); }},
        {"the most stats of a record", 78, 79, [&](int n) { return save(with_fields(progress_record(1), 0, n), ""); }},
        {"the fewest stats, of the oldest records", 56, 55,
         [&](int n) { return save(with_fields(progress_record(1), 0, n), ""); }},
        {"the most fields of a record's section 7", 400, 401,
         [&](int n) { return save(with_fields(progress_record(1), 7, n), ""); }},
        {"the fewest fields of a record's section 7", 400, 399,
         [&](int n) { return save(with_fields(progress_record(1), 7, n), ""); }},
        {"the longest track, in bytes", 200, 201,
         [&](int n) {
             const std::string record = write_area({.levelmusic = std::string(n, 't')});
             return as_author(scripts::save_area, {{"area", "meadow"}, {"string", record}});
         }},
        {"a session's age since its last use, in seconds", thirty_days, thirty_days + 1,
         [&](int n) {
             const Player player = join(fmt::format("Age {}", n));
             now += std::chrono::seconds(n);
             join(fmt::format("Later {}", n)); // a log-in clears away the sessions that have run out
             const Response reply = as(player, scripts::buy_house, {});
             now -= std::chrono::seconds(n);
             return reply;
         }},
    };
    for (const auto& [limit, edge, past, request] : limits) {
        EXPECT_TRUE(accepted(request(edge))) << limit << ": " << edge;
        EXPECT_FALSE(accepted(request(past))) << limit << ": " << past;
    }
}

// A text that a player typed, such as the news line, is refused at the first letter that is no letter of UTF-8.
TEST_F(Keeping, ATypedTextIsUtf8UpToItsEdges) {
    const Player ann = join("Ann");
    const std::pair<const char*, bool> letters[]{
        {"~", true},
        {"\x7f", false},
        {"\xc2\x80", true},
        {"\xc1\xbf", false}, // two bytes where one would do
        {"\xe0\x9f\xbf", false},
        {"\xed\x9f\xbf", true},
        {"\xed\xa0\x80", false}, // the halves of a pair that UTF-16 splits a letter into
        {"\xed\xbf\xbf", false},
        {"\xee\x80\x80", true},
        {"\xf0\x8f\xbf\xbf", false},
        {"\xf4\x8f\xbf\xbf", true},
        {"\xf4\x90\x80\x80", false}, // past the last letter
    };
    for (const auto& [letter, typed] : letters) {
        const Form save{{"string", progress_record(1)}, {"poststring", std::string("News ") + letter}};
        EXPECT_EQ(accepted(as(ann, scripts::save_progress, save)), typed) << testing::PrintToString(letter);
    }
}

TEST_F(Keeping, ASessionIsFoundAmongOtherCookies) {
    const Player ann = join("Ann");
    const std::pair<std::string, int> cookies[]{
        {ann.cookie, 200},
        {"theme=dark; " + ann.cookie, 200},
        {"theme=dark;" + ann.cookie, 200},
        {"theme=dark;   " + ann.cookie, 200},
        {ann.cookie + "; theme=dark", 200},
        {"my_" + ann.cookie, 401},
        {"", 401},
    };
    for (const auto& [cookie, status] : cookies) {
        EXPECT_EQ(post(scripts::buy_house, {{"username", "Ann"}}, cookie).status, status) << cookie;
    }
}

// The game logs in again on every reload, after each death too.
TEST_F(Keeping, AGoodLoginIsNoFailedOne) {
    join("Ann");
    for (int reload = 1; reload <= 12; ++reload) {
        EXPECT_EQ(post(scripts::login, {{"usertest", "Ann"}, {"passtest", password}}).body.substr(0, 12),
                  "stat=success")
            << reload;
    }
}

// The game sends "off" or "0" when it has nothing to say, and a save without news keeps the last.
TEST_F(Keeping, TheNewsLineIsTheLatestOneGiven) {
    const Player ann = join("Ann");
    const std::pair<const char*, const char*> saves[]{
        {"Found a key", "Found a key"}, {nullptr, "Found a key"}, {"off", "Found a key"},
        {"0", "Found a key"},           {"Lost it", "Lost it"},
    };
    for (const auto& [news, kept] : saves) {
        Form save{{"string", progress_record(1)}};
        if (news) save.set("poststring", news);
        EXPECT_TRUE(accepted(as(ann, scripts::save_progress, save)));
        Connection database(sandbox / "data/vandrel.db", Connection::Access::read);
        EXPECT_EQ(database.text("SELECT news FROM progress"), kept) << (news ? news : "no news");
    }
}

// Makes SQLite open its files another way while it lasts.
class OpenedThrough {
public:
    explicit OpenedThrough(const char* way) { EXPECT_EQ(sqlite3_vfs_register(sqlite3_vfs_find(way), 1), SQLITE_OK); }
    ~OpenedThrough() { sqlite3_vfs_register(usual_, 1); }
    OpenedThrough(const OpenedThrough&) = delete;

private:
    sqlite3_vfs* usual_ = sqlite3_vfs_find(nullptr);
};

// SQLite keeps no write-ahead log where it cannot share memory beside the database, as when it locks by a file of its
// own. A rollback journal that a crash left there would stop the next start, so the first one stops with a clear line.
TEST(Storage, WithoutAWriteAheadLogTheStartStops) {
    const OpenedThrough locking_by_file("unix-dotfile");
    const Sandbox sandbox;
    EXPECT_THAT([&] { Database database(sandbox / "data"); },
                testing::ThrowsMessage<StorageError>(testing::HasSubstr("journal_mode delete")));
}

} // namespace
} // namespace vandrel::server
