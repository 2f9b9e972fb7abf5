/*
 * Settles which track a level plays, fetches it and lets the scene go on. start_level_music works
 * out the name, choose_song turns it into `newsong`, which is either a packaged path or a streamed
 * address, and load plays whatever `newsong` holds, so it has to be set first. `currentmusic`
 * keeps the name of the level's track and `songrequest` is non-zero while a download runs.
 * Together they show whether the right song is already playing, so that it can run on from one
 * level to the next.
 */
#include "game/level/music.hpp"

#include "game/shell/overlay.hpp"
#include "game/shell/training.hpp"
#include "records/number.hpp"
#include "records/scripts.hpp"
#include "records/text.hpp"

namespace vandrel {
namespace {

constexpr std::string_view packaged_folder = "music/";
constexpr std::string_view file_ending = ".mp3";
constexpr std::string_view packaged_tracks =
    "bomberman3 boss1 carnival course dragonport dragonportnight fairypond grumpytown hilltopheights junglehunters "
    "market mcgreggor metroid1 mushroomsewers mushroomnights mushroompipes mushroomworks overworld overworldnight "
    "robottown snowland spookyforest townnight vespamansion zelda1 zelda2 zelda3 zelda4 zelda5 zelda6";

// The writers store "0" for a text that was never set.
bool unset(const std::string& track) {
    return track.empty() || track == "0";
}

// The last zone of an order on the map is a fight, with a fight's music.
void start_final_zone(Game& game) {
    LevelRecord& level = game.state.level;
    DailyOrders& orders = game.state.orders;
    if (level.levelextra2area != "finalzone" || orders.chaltype != ChalType::onmap ||
        level.leveltype != orders.chalcode || orders.todaysorderscomplete != OrderProgress::open)
        return;
    // LevelBuilder reads `going` when it completes the level, and then starts the countdown of the
    // challenge doors.
    orders.challengemodestarting = ChallengeStart::going;
    orders.challengescore = 0;
    orders.challengenumber = level.leveltype;
    // Also makes the test above fail at the next entry, so the same order does not start its fight
    // again.
    orders.chaltype = ChalType::onmap2;
    level.levelmusic = "boss1";
    // Differs from `boss1`, so start_level_music loads the fight's song even if that was the last
    // one playing.
    game.state.music.currentmusic = "off";
    game.stop_all_sounds();
}

void settle_track(GameState& state) {
    LevelRecord& level = state.level;
    const DailyOrders& orders = state.orders;
    const bool challenge = orders.challengemode != ChallengeMode::none;

    // The rules run from weakest to strongest: the default, then the night's track, then the
    // course's, which replaces both.
    if (unset(level.levelmusic)) level.levelmusic = "overworld";
    if (!challenge) level.levelmusic = lower_case(level.levelmusic);
    // Copied before the night's swap below, so that a boss level keeps `boss1` after dark instead
    // of taking its usual night track.
    if (level.levelmusic == "boss1") level.challengemusic = "boss1";
    if (state.clock.night() && !unset(level.challengemusic)) level.levelmusic = lower_case(level.challengemusic);
    if (challenge && running_kind(state) == ChalType::course && orders.todaysorderscomplete == OrderProgress::open)
        level.levelmusic = "course";
}

void choose_song(Game& game, const std::string& track) {
    const PlatformFlags& platform = game.state.platform;
    if (platform.oncomputer || platform.onwebsite || !place_of(packaged_tracks, track))
        return choose_streamed_song(game, track);
    game.state.music.newsong = std::string(packaged_folder).append(track).append(file_ending);
}

// Loads and plays `newsong`. `then` runs whether or not it could be played.
void load(Game& game, Operation then, Web::ProgressHandler progress = {}) {
    MusicState& music = game.state.music;
    // Drops the download under way, so that an older song cannot arrive late and replace this one.
    game.web.cancel(std::exchange(music.songrequest, 0));
    // Undoes what choose_song put together: `music/zelda1.mp3` is played as `zelda1`, with no
    // download.
    if (std::string_view track = music.newsong; track.starts_with(packaged_folder)) {
        track.remove_prefix(packaged_folder.size());
        game.ports.audio.play_music(track.substr(0, track.rfind(file_ending)), Audio::Repeat::forever);
        return then(game);
    }
    // `was_on` holds the setting at the time of the request. Music switched off during the
    // download keeps the song silent, while a song requested with the music already off still
    // plays.
    const auto arrived = [&game, then, was_on = game.state.platform.musiconoff](std::optional<std::string> mp3) {
        game.state.music.songrequest = 0;
        const bool switched_off = was_on && !game.state.platform.musiconoff;
        if (mp3 && !switched_off) game.ports.audio.play_music_data(std::move(*mp3));
        then(game);
    };
    music.songrequest = game.web.download(Owner::scene, music.newsong, arrived, std::move(progress));
}

void stay(Game&) {}

void play_on(Game& game) {
    game.scene().play();
}

} // namespace

void start_level_music(Game& game) {
    GameState& state = game.state;
    // Kept before the calls below can put a fight's, a night's or a course's track in its place.
    state.level.daymusic = state.level.levelmusic;
    start_final_zone(game);
    settle_track(state);
    const std::string& track = state.level.levelmusic;
    choose_song(game, track);

    // A download that the last scene left unfinished never played.
    const bool playing = state.music.currentmusic == track && state.music.songrequest == 0;
    if (!state.platform.musiconoff || track == "none") {
        state.music.currentmusic = "none";
        game.stop_all_sounds();
    } else if (!playing || state.play.enteringarea == EnteringArea::forced) {
        // On a forced entry the right song may be playing already. It is loaded again, but sounds
        // on until then.
        if (!playing) game.stop_all_sounds();
        game.scene().stop();
        return loadsong(game);
    }
    game.scene().show("ingame");
}

void choose_streamed_song(Game& game, std::string_view track) {
    // The key comes from a stored level, and must not steer the address anywhere else.
    game.state.music.newsong = is_key(track) ? scripts::music(track) : "";
}

void loadsong(Game& game) {
    game.state.music.currentmusic = game.state.level.levelmusic;
    // Only a level that is not yet in play waits for its song and shows the progress. Elsewhere
    // the scene is left alone.
    if (game.scene_id() != SceneId::game || game.state.play.ingame) return load(game, stay);
    load(game, play_on, [&game](std::size_t loaded, std::size_t total) {
        // A total of 0 gives 0% instead of a division by zero; 50 of 200 bytes give 25%.
        const double share = total == 0 ? 0 : static_cast<double>(loaded) / static_cast<double>(total);
        set_waiting_text(game, std::to_string(round_to_int(100 * share)) + "%");
    });
}

void loadsong2(Game& game) {
    if (game.state.platform.musiconoff) load(game, stay);
}

void loadsong3(Game& game) {
    load(game, play_on);
}

void stop_music(Game& game) {
    game.web.cancel(std::exchange(game.state.music.songrequest, 0));
    game.stop_all_sounds();
}

// Leaves `levelmusic` and `currentmusic` untouched, and always streams, even a track that is
// packaged.
void preview_song(Game& game, std::string_view track) {
    choose_streamed_song(game, track);
    load(game, stay);
}

} // namespace vandrel
