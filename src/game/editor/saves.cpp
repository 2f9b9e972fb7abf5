/*
 * Writes an area or a level as text, keeps that text in the editor's state and posts it, leaving
 * the outcome to a later reply. Both saves end in `report`, which announces a success only if
 * asked to but passes every failure to `refuse_edit`.
 */
#include "game/editor/saves.hpp"

#include "game/level/stored_level.hpp"
#include "records/area_string.hpp"
#include "records/scripts.hpp"

namespace vandrel {
namespace {

// The reply may come after the editor has been left.
void report(Game& game, const Reply& reply, Announce announce) {
    if (!reply) return refuse_edit(game, "Not saved: the server refused it or did not answer.");
    if (announce == Announce::no) return;
    game.play(Sound::savedfx);
    if (Node* animation = game.screen().find("savedanimation")) animation->play(2);
}

} // namespace

void refuse_edit(Game& game, std::string why) {
    game.play(Sound::errorfx);
    if (Node* refusal = game.screen().find("refusal")) refusal->play(2)["reason"].set_text(std::move(why));
}

void buildareastring(Game& game, Announce announce) {
    GameState& state = game.state;
    const LevelRecord& level = state.level;
    // Empty music is written as "0", so its place in the string is not left blank.
    state.editor.savetext = state.area.levelstringforarea =
        write_area({level.levelstyle, level.levelmusic.empty() ? "0" : level.levelmusic, level.levelwidth,
                    level.levelheight, level.levelcodenumber, state.area.l});
    game.web.post_as_author(Owner::game, scripts::save_area,
                            {{"area", level.areaname}, {"string", state.editor.savetext}},
                            [&game, announce](const Reply& reply) { report(game, reply, announce); });
}

void buildlevelstring(Game& game, std::string create, Announce announce) {
    GameState& state = game.state;
    const std::string& text = state.editor.savetext = write_level(stored_level(state));
    const Form variables{{"area", state.level.areaname},
                         {"levelnumber", std::to_string(state.level.levelnumber)},
                         {"create", std::move(create)},
                         {"string", text}};
    state.editor.createnew = false;
    // Stays empty until the server accepts this save, so an earlier confirmation cannot pass for
    // the new text.
    state.editor.confirmedlevel.clear();
    // The handler holds its own copy of `text`, because `savetext` may be overwritten by another
    // save before the reply arrives.
    game.web.post_as_author(Owner::game, scripts::save_level, variables, [&game, announce, text](const Reply& reply) {
        if (reply) game.state.editor.confirmedlevel = text;
        report(game, reply, announce);
    });
}

} // namespace vandrel
