/*
 * Posts three requests to the server; the store's hands its answer to the caller's handlers, while
 * the other two pass none.
 */
#include "game/level/requests.hpp"

#include "records/scripts.hpp"

namespace vandrel {

int loadstore(Game& game, Web::ReplyHandler runstoreloader, Web::MissingHandler missing) {
    // Cleared before the request goes out, so that an earlier store is not taken for this one.
    game.state.store.storeloaded = Loaded::none;
    return game.web.post(Owner::scene, scripts::store(game.state.store.storenumber), {}, std::move(runstoreloader),
                         std::move(missing));
}

void editorcreateareanow(Game& game) {
    const std::string& savetext = game.state.editor.savetext;
    game.web.post_as_author(Owner::game, scripts::create_area,
                            {{"area", game.state.level.areaname}, {"string", savetext.empty() ? "0" : savetext}});
}

void createhousedata(Game& game) {
    game.web.post(Owner::game, scripts::buy_house, {{"username", game.state.account.username}});
}

} // namespace vandrel
