/*
 * Gathers an account's progress, challenge result, scores and news into one request and queues it
 * for the server. The saved notice goes up on sending; the reply later either updates the clock
 * and the challenge flag or puts a failure notice in its place. The account check is made on
 * sending and again on a good reply, since play goes on in between.
 */
#include "game/accounts/save.hpp"

#include "game/accounts/news_line.hpp"
#include "game/accounts/progress.hpp"
#include "game/items/bag.hpp"
#include "game/items/chests.hpp"
#include "game/items/notices.hpp"
#include "game/shell/game.hpp"
#include "records/scripts.hpp"

namespace vandrel {
namespace {

// The numbers that the score lists rank.
void add_scores(Form& form, const GameState& state) {
    const PlayerStats& stats = state.stats;
    // The other scores are running totals in the stats, but the held items are worked out from the
    // state anew for each request.
    const HeldItems held = gettopscoresitems(state);
    const std::pair<const char*, int> scores[]{
        {"gnit", stats.gnit},
        {"tokens", stats.tokens},
        {"badges", stats.badges},
        {"kills", stats.kills},
        {"bosses", stats.bosses},
        {"eattacos", stats.eattacos},
        {"eatwaffles", stats.eatwaffles},
        {"eatbeer", stats.eatbeer},
        {"eatburgers", stats.eatburgers},
        {"eatpops", stats.eatpops},
        {"topdiamonds", held.topdiamonds},
        {"topgoldfish", held.topgoldfish},
        {"topacorns", held.topacorns},
        {"tophats", held.tophats},
        {"topberries", held.topberries},
    };
    for (const auto& [name, score] : scores) form.set(name, score);
}

Form save_request(const GameState& state) {
    Form form{{"username", state.account.username}, {"string", compressuserdata(state)}};
    form.set("challengescore", state.orders.challengescore);
    form.set("challengedone", state.orders.challengedone ? 1 : 0);
    form.set("challengecode", state.scores.topscorelist);
    add_scores(form, state);
    form.set("poststring", state.account.poststring);
    return form;
}

void savecomplete(Game& game, const Reply& reply) {
    GameState& state = game.state;
    // No reply and any stat other than 1 are treated alike. This test comes before the one for
    // logging out, so a failure is reported even then.
    if (!reply || reply->number("stat") != 1) return report_failed_save(game);
    if (state.account.savinggame != SavingGame::account) return; // he has logged out meanwhile
    state.orders.challengedone = reply->whole("challengedone") == 1;
    state.clock.houroftheyear = reply->whole("houroftheyear");
    // Runs after the new hour is stored, in the same order as at login.
    treasurehours(state);
}

} // namespace

void report_failed_save(Game& game) {
    for (Node* notice : game.notices().children()) {
        if (notice->clip_name() == "GameSaved" || notice->clip_name() == "GameNotSaved") notice->remove();
    }
    game.notices().add("GameNotSaved", saved_notice_spot);
    game.play(Sound::errorfx);
}

void saveuserdata(Game& game) {
    GameState& state = game.state;
    if (state.account.savinggame != SavingGame::account) return;

    // A save made while paused is still sent, but without the notice and the sound.
    if (!state.play.paused()) {
        gamesavedtext(game);
        game.play(Sound::gamesavedfx);
    }
    // News is made only while postpause is negative. Otherwise "off" is sent and the kept stats
    // stay as they are, so the gains add up until the next save that tells them.
    if (state.account.postpause < 0) streamupdates(state);
    else state.account.poststring = "off";

    // The request is built now and not when its turn comes, so a save that has to wait carries the
    // progress as it was at this call.
    game.web.post_in_turn(scripts::save_progress, save_request(state),
                          [&game](const Reply& reply) { savecomplete(game, reply); });
    // Cleared only after save_request has read it, or the finished challenge would never be sent.
    // The next save then doesn't send it again, unless the server's answer sets the flag once more
    // in savecomplete.
    state.orders.challengedone = false;
}

} // namespace vandrel
