#include "game/items/notices.hpp"

#include "engine/text_field.hpp"
#include "game/shell/game.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vandrel {
namespace {

// Between the figures of two numbers that rise together, on the screen.
constexpr double numbers_gap = 6;

// What a floating number's figures cover on the screen.
Rect inked(const Node& number) {
    const Node& text = number["pluspoints"];
    const TextLayout& layout = text.field()->layout();
    if (layout.lines.empty()) return {};
    const TextLayout::Line& line = layout.lines.front();
    return text.screen_transform().apply(
        Rect{line.start.x, line.start.y - layout.size * Font::ascent, line.width, layout.size * Font::line_height});
}

// Numbers that rise together, as the blow that the knight deals a monster on him and the one that he takes from it, are
// written side by side so that both can be read: the later one's figures step aside, away from the first that they
// would cover and on past any others that way, and each number still rises from its own point.
void stand_apart(const Node& layer, Node& number) {
    Node& text = number["pluspoints"];
    const double scale = number.screen_transform().a;
    int way = 0;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Node* other : layer.children()) {
            if (other == &number || other->removed() || other->clip_name() != "PlusPoints") continue;
            const Rect mine = inked(number), theirs = inked(*other);
            if (mine.empty() || !mine.overlaps(theirs)) continue;
            if (way == 0) way = mine.center().x >= theirs.center().x ? 1 : -1;
            text.x += (way > 0 ? theirs.right() - mine.x + numbers_gap : theirs.x - mine.right() - numbers_gap) / scale;
            moved = true;
        }
    }
}

class TimedNotice : public GameActor {
public:
    TimedNotice(Node& node, Game& game, int ticks) : GameActor(node, game), timer_(ticks) {}

    void tick() override {
        --timer_;
        if (timer_ > 0 && timer_ < 12) node.alpha = std::max(node.alpha - 0.1, 0.0);
        if (timer_ < 0) node.remove();
    }

private:
    int timer_;
};

class FloatingNumber : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override {
        node.y -= 2;
        fade(0.001);
        if (node.alpha <= 0.95) fade(0.02);
        if (node.alpha <= 0) node.remove();
    }

private:
    // In whole 256ths, which clears a number away in a second and a half.
    void fade(double by) { node.alpha = std::floor((node.alpha - by) * 256) / 256; }
};

class RisingGains : public FloatingNumber {
public:
    using FloatingNumber::FloatingNumber;

    void tick() override {
        if (!std::exchange(setup_, true)) take_gains();
        FloatingNumber::tick();
    }

private:
    void take_gains() {
        const int health = std::exchange(state.powers.addedhealth, 0);
        const int ostra = std::exchange(state.powers.addedostra, 0);
        if (health <= 0 && ostra <= 0) return node.remove();

        node.alpha = 1;
        node.show(ostra <= 0 ? "health" : health <= 0 ? "ostra" : "both");
        if (health > 0) node["healthtext"].set_text("+" + std::to_string(health));
        if (ostra > 0) node["ostratext"].set_text("+" + std::to_string(ostra));
    }

    bool setup_ = false;
};

class Sparkle : public GameActor {
public:
    using GameActor::GameActor;

    void entered(int picture) override {
        if (picture == node.pictures()) node.remove();
    }
};

} // namespace

void gamesavedtext(Game& game) {
    if (game.state.account.savinggame == SavingGame::account) game.notices().add("GameSaved", saved_notice_spot);
}

void show_low_life(Game& game) {
    game.notices().add("LowLife", {512, 50});
}

Node& add_points(Node& layer, Point at, Points look, std::string text, double scale) {
    Node& number = layer.add("PlusPoints", static_cast<int>(look), at).set_scale(scale);
    number["pluspoints"].set_text(std::move(text));
    stand_apart(layer, number);
    return number;
}

void add_rising_gains(Game& game, const Node& figure) {
    game.screen().add("PlusPoints_StatsUp", 1, figure.position() - Point{0, 85}).set_scale(2.5).alpha = 0;
}

void statsup2(Game& game) {
    add_rising_gains(game, game["tube"]);
}

void show_gains(Game& game) {
    if (game.state.play.othergame) return statsup2(game);
    game.ops.statsup(game);
}

void showspark(Game& game, Point cell, double scale) {
    game["fore"].add("ItemSpark", cell + Point{32, 40}).set_scale(scale);
}

void bind_notices(Game& game) {
    game.bind<TimedNotice>("GameSaved", 70);
    game.bind<TimedNotice>("LowLife", 150);
    game.bind<FloatingNumber>("PlusPoints");
    game.bind<RisingGains>("PlusPoints_StatsUp");
    game.bind<Sparkle>("ItemSpark");
}

} // namespace vandrel
