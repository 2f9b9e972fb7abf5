/*
 * Plays the story movies from one table, which gives each its layout, music, skip button, length
 * and following scene. Movies 1 and 2 lead to the next one, and movie 3 leads into the game.
 */
#include "game/cutscenes/story_movie.hpp"

#include "game/shell/game.hpp"

namespace vandrel {
namespace {

struct Movie {
    std::string_view layout;
    std::string_view music;
    std::string_view skip_button;
    int length;
    SceneId next;
};

constexpr OneBased<Movie, 3> movies{{{
    {"Intro1", "Story1", "skipbutton", 2446, SceneId::intro2},
    {"Intro2", "Story2", "skipbutton2", 2886, SceneId::intro3},
    {"Intro3", "Story3", "skipbutton3", 5356, SceneId::game},
}}};

std::vector<Scene::Cue> cues_of(Game& game, const Movie& movie) {
    const auto begin = [&] {
        if (game.state.platform.musiconoff) game.ports.audio.play_music(movie.music, Audio::Repeat::forever);
    };
    const auto arm_skip = [&] {
        game[movie.skip_button].on_click([&game] {
            game.play(Sound::click);
            // Skipping shows the "end" step, so the music is stopped and the next scene chosen in
            // one place for both ways out.
            game.scene().show("end");
        });
    };
    const auto end = [&] {
        game.ports.audio.stop_music();
        game.go(movie.next);
    };
    return {{1, "", begin}, {3, "", arm_skip}, {movie.length, "end", end}};
}

} // namespace

template <int number>
StoryMovie<number>::StoryMovie(Game& game) : Scene(game, movies[number].layout, cues_of(game, movies[number])) {}

// The constructor's body is in this source file, so each number in use must be instantiated here
// and have its row in movies.
template class StoryMovie<1>;
template class StoryMovie<2>;
template class StoryMovie<3>;

} // namespace vandrel
