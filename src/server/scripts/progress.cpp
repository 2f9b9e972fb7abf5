/*
 * Stores a player's progress and answers the ranked score lists. save_progress reads its variables
 * first and then opens a single write, so the record, the stats and a course score commit together
 * or not at all. Stats and course scores share the scores table but follow different rules: a stat
 * replaces what is held, a course score replaces only a lower one. Both scripts use named_list to
 * turn a variable into a list's key, which is stored without its prefix and gets it back in the
 * reply.
 */
#include "records/user_data_string.hpp"
#include "server/day.hpp"
#include "server/scripts/scripts.hpp"
#include "server/scripts/sessions.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace vandrel::server {
namespace {

constexpr std::string_view list_prefix = "qz_";
constexpr int list_length = 10;
constexpr int largest_score = 2'000'000'000;
constexpr std::size_t longest_news = 2000;

// Each is a variable of the save and, behind the prefix, the key of its list.
constexpr std::string_view stat_lists[]{"gnit",        "tokens",      "badges",     "kills",      "bosses",
                                        "eattacos",    "eatwaffles",  "eatburgers", "eatbeer",    "eatpops",
                                        "topdiamonds", "topgoldfish", "topacorns",  "topberries", "tophats"};
// The position here is the course number that World::courses gives for a code, so another order
// would send scores to another course's list.
constexpr OneBased<std::string_view, World::course_count> course_lists{
    {"level1", "level2", "level3", "level4", "level5", "level6", "level7"}};

// The list is a view into the tables above or into the call's own text, so a score must not
// outlive its call.
struct Score {
    std::string_view list;
    int value;
};

// The list that a variable names: by the list's own key, or by that of a course or its area.
std::optional<std::string_view> named_list(const Call& call, std::string_view variable) {
    std::string_view key = call.text(variable);
    // The whole text is tried as a course first, before any prefix is removed.
    if (const auto course = call.world().courses.find(key); course != call.world().courses.end()) {
        return course_lists[course->second];
    }
    // "qz_kills" becomes "kills" and is found. Plain "kills" is also a known key, but yields
    // nothing because the prefix is missing.
    const bool is_list_key = key.starts_with(list_prefix);
    if (is_list_key) key.remove_prefix(list_prefix.size());
    if (!key.empty()) require_key(variable, key);

    const bool known = std::ranges::count(stat_lists, key) + std::ranges::count(course_lists, key) > 0;
    return is_list_key && known ? std::optional(key) : std::nullopt;
}

std::vector<Score> stats(const Call& call) {
    std::vector<Score> scores;
    for (const std::string_view list : stat_lists) {
        // A stat that the save leaves out is skipped rather than taken as zero, so its stored
        // score stays.
        if (call.variables.has(list)) scores.push_back({list, call.count(list, largest_score)});
    }
    return scores;
}

std::optional<Score> course_score(const Call& call) {
    if (!call.variables.has("challengedone") || call.number("challengedone", 0, 1) != 1) return std::nullopt;
    const int score = call.count("challengescore", largest_score);
    const auto list = named_list(call, "challengecode");
    // named_list also accepts the stat lists. Without this check "qz_kills" as the challenge code
    // would put a course score among the kills.
    if (!list || std::ranges::count(course_lists, *list) == 0) return std::nullopt;
    return Score{*list, score};
}

// Empty when the save brings none.
std::string news_line(const Call& call) {
    // Both "off" and "0" count as no news, and save_progress then keeps the news it already holds.
    const std::string& news = call.typed("poststring", longest_news);
    return news == "off" || news == "0" ? "" : news;
}

// A stat's list shows what a knight has now. Most stats are as they were, and are left alone.
void store_stats(Connection& database, AccountId account, std::vector<Score> scores) {
    for (Rows held = database.query("SELECT list, score FROM scores WHERE account = ?", account); held.next();) {
        const std::string list = held.text(0);
        // What remains is new or changed. With kills 40 and badges 6 held, a save of kills 40 and
        // badges 7 writes badges alone. The vector is this function's own copy, so the caller's
        // list is unchanged.
        std::erase_if(scores, [&](const Score& score) { return score.list == list && score.value == held.number(1); });
    }
    for (const auto& [list, value] : scores) {
        // The new value wins even when it is lower, unlike a course score.
        database.run("INSERT INTO scores VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET score = excluded.score", account,
                     list, value);
    }
}

} // namespace

Form save_progress(Call& call) {
    const AccountId account = require_account(call);
    const std::string& record = call.record("string", user_data_fault);
    const std::string news = news_line(call);
    const std::vector<Score> scores = stats(call);
    const std::optional<Score> run = course_score(call);

    // The change may run on another caller's thread, in a batch with other changes. Capturing
    // locals by reference works because write returns only after the batch has ended.
    call.backend.database.write([&](Connection& database) {
        database.run("INSERT INTO progress VALUES (?1, ?2, ?3) "
                     "ON CONFLICT DO UPDATE SET record = ?2, news = iif(?3 = '', news, ?3)",
                     account, record, news);
        store_stats(database, account, scores);
        // This leaves only the change; the record and stats are still committed and the reply
        // still follows.
        if (!run) return;
        // With 900 held, a run of 700 leaves 900 and a run of 1200 replaces it.
        database.run("INSERT INTO scores VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET score = max(score, ?3)", account,
                     run->list, run->value);
    });

    Form reply = stored_reply();
    reply.set("challengedone", 0);
    reply.set("houroftheyear", hour_of_the_year(call.now));
    return reply;
}

Form top_scores(Call& call) {
    const auto list = named_list(call, "topscorelist");
    auto best = call.backend.database.read([&](Connection& database) {
        std::vector<std::pair<std::string, std::string>> ranked;
        // Equal scores are ordered by account id, so ties keep the same order from call to call.
        Rows rows = database.query("SELECT name, score FROM scores JOIN accounts ON id = account WHERE list = ? "
                                   "ORDER BY score DESC, account LIMIT ?",
                                   list.value_or(""), list_length);
        while (rows.next()) ranked.emplace_back(rows.text(0), rows.text(1));
        return ranked;
    });
    // Pads a short list with empty pairs, so the reply has all ten ranks: with three rows, ranks 4
    // to 10 are blank.
    best.resize(list_length);

    Form reply{{"topscorelist2", list ? fmt::format("{}{}", list_prefix, *list) : ""}};
    for (int rank = 1; auto& [name, score] : best) {
        reply.set(fmt::format("topname{}", rank), std::move(name));
        // The rank moves on only here, after the name has used it, so both variables of a pair
        // carry the same number.
        reply.set(fmt::format("topscore{}", rank++), std::move(score));
    }
    return reply;
}

} // namespace vandrel::server
