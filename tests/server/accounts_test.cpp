/*
 * Runs the server as a separate program over a temporary folder and lets two clients act on
 * accounts there. Most tests create an account first, because the client then holds the session
 * that later saves depend on. What was stored is read back through a new login, the score lists or
 * the database file. LoginThrottle is tested alone, with times passed in instead of waited for.
 */
#include "program.hpp"
#include "records/level_string.hpp"
#include "records/scripts.hpp"
#include "records/user_data_string.hpp"
#include "server/login_throttle.hpp"
#include "server/storage/sqlite.hpp"

#include <csignal>
#include <gmock/gmock.h>

namespace vandrel::server {
namespace {

using testing::HasSubstr;
using testing::Not;

// Members are built in this order and destroyed in reverse, so the folder exists before the
// program starts and is deleted after it has gone. The fixed time gives the expected hour: two
// whole days and five hours make 2 * 24 + 5 = 53.
struct Accounts : testing::Test {
    Sandbox sandbox;
    Program server{sandbox, {"--now", "2026-01-03T05:30:00Z"}};
    Client ann{server.url()};
    Client bob{server.url()};

    Reply list(const std::string& key) { return bob.post(scripts::top_scores, {{"topscorelist", key}}); }
};

TEST_F(Accounts, KeepProgressForTheNextLogin) {
    const Reply created = ann.create("Ann");
    EXPECT_EQ(created.body, "stat=success&houroftheyear=53&thisyear=2026");
    EXPECT_THAT(created.headers, HasSubstr("; HttpOnly; SameSite=Strict\r\n"));
    EXPECT_EQ(bob.log_in("Ann")["unlockedlevel"], "");

    EXPECT_EQ(ann.save("Ann", 7).body, "stat=1&challengedone=0&houroftheyear=53");
    EXPECT_EQ(bob.log_in("aNN")["unlockedlevel"], progress_record(7));
    EXPECT_EQ(bob.save("aNN", 8)["stat"], "1");
}

TEST_F(Accounts, RefuseBadNamesAndPasswordsAlike) {
    ann.create("Ann");
    // A wrong password, an unknown name and missing variables get the same answer, so a failed
    // login does not tell which it was. The seven é take 14 bytes in UTF-8 and are still too
    // short: length counts letters, not bytes.
    for (const Reply& reply :
         {bob.create("ANN"), bob.create(""), bob.create(std::string(21, 'b')), bob.create("x'; DROP TABLE--"),
          bob.create("Bob", "seven77"), bob.create("Bob", "ééééééé"), bob.create("Bob", std::string(201, 'p')),
          bob.log_in("Ann", "open barley"), bob.log_in("Nobody"), bob.post(scripts::login)}) {
        EXPECT_EQ(reply.body, "stat=fail");
        EXPECT_THAT(reply.headers, Not(HasSubstr("Set-Cookie")));
    }
    const auto with_email = [&](const std::string& email) {
        return bob.post(scripts::create_user, {{"usertest", "Bob"}, {"passtest", "open sesame"}, {"email", email}});
    };
    // These are malformed requests, hence 400 and not stat=fail. In the last address \xf0 opens a
    // sequence of four bytes, which \x28 cannot continue.
    for (const char* email : {"bob\x1b[2J@example.org", "bob\a@example.org", "b\xf0\x28ob@example.org"}) {
        EXPECT_EQ(with_email(email).status, 400) << email;
    }
    EXPECT_EQ(bob.create("Bob the_2nd-best")["stat"], "success");
}

TEST_F(Accounts, MakeAGuesserWait) {
    ann.create("Ann");
    bob.create("Bob");
    // Ten guesses under the lower-case name use up the tries of "Ann" too, so even her right
    // password fails next. Bob gets in from the same client, as names are counted apart.
    for (int guess = 0; guess < 10; ++guess) bob.log_in("ann", "a poor guess");
    EXPECT_EQ(bob.log_in("Ann")["stat"], "fail");
    EXPECT_EQ(bob.log_in("Bob")["stat"], "success");
}

TEST(LoginThrottle, HoldsOneAddressForOneMinute) {
    LoginThrottle throttle;
    const LoginThrottle::Time start;
    // Ten tries fill the minute. The one refused at 59 seconds does not lengthen the wait, since
    // the try at 60 is admitted.
    for (int guess = 0; guess < 10; ++guess) EXPECT_TRUE(throttle.admit("ann", "here", start));
    EXPECT_FALSE(throttle.admit("ann", "here", start + std::chrono::seconds(59)));
    EXPECT_TRUE(throttle.admit("ann", "there", start + std::chrono::seconds(59)));
    EXPECT_TRUE(throttle.admit("ann", "here", start + std::chrono::seconds(60)));
}

TEST_F(Accounts, AreTouchedOnlyByTheirOwnSession) {
    ann.create("Ann");
    ann.save("Ann", 1);
    bob.create("Bob");
    Client stranger(server.url());
    stranger.header = "Cookie: vandrel_session=made-up";

    // One form serves all five scripts. It carries record 2, so finding record 1 at the end shows
    // that no refused save was stored.
    const Form variables{{"username", "Ann"}, {"housespot", "1"}, {"string", progress_record(2)}};
    for (const auto script :
         {scripts::save_progress, scripts::load_yard, scripts::save_yard, scripts::buy_house, scripts::reset_houses}) {
        EXPECT_EQ(stranger.post(script, variables).status, 401) << script;
        EXPECT_EQ(bob.post(script, variables).status, 403) << script;
    }
    EXPECT_EQ(ann.log_in("Ann")["unlockedlevel"], progress_record(1));
}

TEST_F(Accounts, HaveSessionsThatLastThirtyDaysFromTheirLastUse) {
    ann.create("Ann");
    server.stop(SIGTERM);
    // 1 February is under 29 days after the creation and 2 March is 29 days after that, nearly 58
    // from the start, so it passes only because the first use renewed the session. 2 April is 31
    // days after the last use.
    for (const auto& [date, status] : {std::pair{"2026-02-01", 200}, {"2026-03-02", 200}, {"2026-04-02", 401}}) {
        const Program later(sandbox, {"--now", date + std::string("T00:00:00Z")});
        ann.url = later.url();
        EXPECT_EQ(ann.save("Ann", 1).status, status) << date;
    }
}

TEST_F(Accounts, LeaveNoSecretInTheLogOrTheData) {
    const std::string headers = ann.create("Ann").headers;
    const std::string token = headers.substr(headers.find("vandrel_session=") + 16, 64);
    ann.save("Ann", 1);
    // %0A is an encoded line feed: logged in decoded form it would split the entry and spoil the
    // count of five lines below.
    ann.get("/forged%0Aline?passtest=open%20sesame");
    // Stopping first makes the output complete and lets SQLite fold its write-ahead log into the
    // one file that is read here.
    ASSERT_EQ(server.stop(SIGTERM), 0);

    const std::string log = server.output();
    const std::string data = sandbox.read("data/vandrel.db");
    EXPECT_EQ(std::ranges::count(log, '\n'), 5) << log;
    EXPECT_THAT(log + data, testing::AllOf(Not(HasSubstr("sesame")), Not(HasSubstr(token))));
    EXPECT_THAT(data, HasSubstr("$argon2id$v=19$m=19456,t=2,"));
    EXPECT_EQ(status(sandbox / "data").permissions(), std::filesystem::perms::owner_all);
}

TEST_F(Accounts, LoseNothingToABadSave) {
    ann.create("Ann");
    ann.save("Ann", 1);
    const std::string sound = progress_record(2);
    // Swaps the first stat and keeps the rest from its separator on: "1-2" gives a record that
    // starts with "1-2a".
    const auto stats_with = [&](const std::string& first) { return first + sound.substr(sound.find('a')); };
    std::string extra_fields;
    for (int field = 0; field < 10'000; ++field) extra_fields += "a0";
    for (const Form& fault : std::vector<Form>{
             {{"string", ""}},
             {{"string", sound.substr(0, 900)}},
             {{"string", stats_with("1-2")}},
             {{"string", stats_with("--")}},
             {{"string", stats_with("1.2.3")}},
             {{"string", stats_with("?5")}},
             {{"string", stats_with("")}},
             {{"string", stats_with(std::string(300, '7'))}},
             {{"string", stats_with("\xc3\x28")}},
             {{"string", std::string(sound).insert(sound.find("xxx"), extra_fields)}},
             {{"kills", "lots"}},
             {{"kills", ""}},
             {{"tokens", "-1"}},
             {{"badges", "2.5"}},
             {{"gnit", "1e300"}},
             {{"challengedone", "1"}, {"challengescore", "5"}, {"challengecode", "../meadow"}},
             {{"challengedone", "0.6"}},
             {{"challengedone", "1"}, {"challengescore", "5.5"}},
             {{"challengedone", "1"}, {"challengescore", " 5"}},
             {{"challengedone", "1"}, {"challengescore", "+5"}},
             {{"poststring", "\x1b[2J"}},
             {{"poststring", "ding\a"}},
             {{"poststring", "\xc3\x28"}},
             {{"padding", std::string(256 * 1024, 'p')}},
         }) {
        const Reply reply = ann.save("Ann", 2, fault);
        EXPECT_EQ(reply.status, fault.has("padding") ? 413 : 400);
        // The first line feed is also the last character, so the message stays on one line
        // whatever the faulty value held.
        EXPECT_EQ(reply.body.find('\n'), reply.body.size() - 1) << reply.body;
    }
    EXPECT_EQ(ann.log_in("Ann")["unlockedlevel"], progress_record(1));
    EXPECT_EQ(list("qz_gnit")["topscore1"], "1");
}

// As an earlier version stored it: with fewer stats, a map position of a new start and a note in the skipped section.
TEST_F(Accounts, StillLoadARecordOfAnEarlierVersion) {
    ann.create("Ann");
    ann.save("Ann", 1);
    const std::string blank = progress_record(0);
    // Nine stats here and 47 from the loop make 56. The eighth is the map position, whose fraction
    // is dropped on reading: 385.1 gives 385.
    std::string older = "100a100a100a100a0a20a1a385.1a1210.7";
    for (int stat = 9; stat < 56; ++stat) older += "a0";
    older += blank.substr(blank.find("xxx"));
    // Two separators in a row enclose an empty section, and the note goes between them.
    older.replace(older.find("xxxxxx"), 6, "xxxold notexxx");
    Connection(sandbox / "data/vandrel.db", Connection::Access::write)
        .run("UPDATE progress SET record = ? WHERE account = (SELECT id FROM accounts WHERE name = 'Ann')", older);

    const std::string loaded = ann.log_in("Ann")["unlockedlevel"];
    // The server hands out the old text unchanged; it takes the present form once it is read,
    // written and saved again.
    EXPECT_EQ(loaded, older);
    const auto record = read_user_data(loaded, [] { return 0.5; });
    ASSERT_TRUE(record);
    EXPECT_EQ(record->mapx, 385);
    const std::string rewritten = write_user_data(*record);
    EXPECT_EQ(ann.save("Ann", 1, {{"string", rewritten}})["stat"], "1");
    EXPECT_EQ(bob.log_in("Ann")["unlockedlevel"], rewritten);
}

TEST_F(Accounts, StandOnceInAStatListWithWhatTheyHaveNow) {
    for (int knight = 1; knight <= 11; ++knight) {
        const std::string name = "Knight " + std::to_string(knight);
        ann.create(name);
        ann.save(name, 500);
        ann.save(name, knight * 10);
    }
    const Reply richest = list("qz_gnit");
    // One key names the list and ten places have a name and a score each: 1 + 10 * 2 = 21. Knight
    // 1 with 10 falls off, which leaves Knight 2 with 20 in tenth place; the earlier saves of 500
    // no longer count.
    EXPECT_EQ(richest.form().variables().size(), 21u);
    EXPECT_EQ(richest["topname1"], "Knight 11");
    EXPECT_EQ(richest["topscore1"], "110");
    EXPECT_EQ(richest["topname10"], "Knight 2");
    EXPECT_EQ(list("unknown")["topname1"], "");
    EXPECT_EQ(list("gnit").body, list("unknown").body); // a stat's list is asked for by its key with the prefix
    // A full stack holds a billion.
    EXPECT_EQ(ann.save("Knight 11", 110, {{"topdiamonds", "1000000000"}})["stat"], "1");
    EXPECT_EQ(list("qz_topdiamonds")["topscore1"], "1000000000");

    // A knight who draws level with another stands beside him, the account made first above.
    ann.log_in("Knight 1");
    EXPECT_EQ(ann.save("Knight 1", 110)["stat"], "1");
    EXPECT_THAT(list("qz_gnit").body,
                HasSubstr("topname1=Knight%201&topscore1=110&topname2=Knight%2011&topscore2=110&"));
}

TEST_F(Accounts, KeepTheirBestFinishedRunOfACourse) {
    ann.create("Ann");
    // The result is 90: the later 80 is lower, the first 999 is of an unfinished run, and the
    // second names a stat's list, not a course.
    for (const auto& [done, code, score] : {std::tuple{"1", "meadow", "70"},
                                            {"1", "meadow", "90"},
                                            {"1", "meadow", "80"},
                                            {"0", "meadow", "999"},
                                            {"1", "qz_gnit", "999"}}) {
        const Form run{{"challengedone", done}, {"challengecode", code}, {"challengescore", score}};
        EXPECT_EQ(ann.save("Ann", 1, run)["challengedone"], "0");
    }
    // The sandbox's world gives the course meadow the number 2, hence the key qz_level2.
    EXPECT_EQ(list("meadow").body, list("qz_level2").body);
    EXPECT_THAT(list("meadow").body,
                testing::StartsWith("topscorelist2=qz_level2&topname1=Ann&topscore1=90&topname2=&"));
    EXPECT_EQ(list("qz_gnit")["topscore1"], "1");
}

TEST_F(Accounts, KeepAYardUntilAFreshStart) {
    const auto yard = [](Client& client, const std::string& name, const std::string& plot) {
        return client.post(scripts::load_yard, {{"username", name}, {"housespot", plot}})["levelstring"];
    };
    const std::string starter = yard(bob, "", "2");
    EXPECT_EQ(read_level(starter).leveltype, 9000);
    EXPECT_EQ(read_level(starter).levelwidth, 25);

    const std::string built = write_level({.levelground = 5, .leveltype = 9000});
    ann.create("Ann");
    bob.create("Bob");
    ann.post(scripts::save_yard, {{"username", "Ann"}, {"housespot", "2"}, {"string", built}});
    ann.post(scripts::buy_house, {{"username", "Ann"}});
    // Neither Ann's purchase nor Bob's reset may touch Ann's plot 2; her own reset further down
    // brings the starter yard back.
    bob.post(scripts::reset_houses, {{"username", "Bob"}});
    EXPECT_EQ(yard(ann, "Ann", "2"), built);
    EXPECT_NE(yard(ann, "Ann", "1"), built);
    EXPECT_EQ(yard(bob, "Bob", "2"), starter);

    ann.post(scripts::reset_houses, {{"username", "Ann"}});
    EXPECT_EQ(yard(ann, "Ann", "2"), starter);
}

} // namespace
} // namespace vandrel::server
