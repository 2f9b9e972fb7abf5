// A cart switch wrecks the level's cart and drops a new one, which carries the knight until the track ends.

#include "game/level/tile_table.hpp"
#include "game/level/world.hpp"
#include "game/objects/debris.hpp"
#include "game/objects/placed_object.hpp"
#include "game/objects/wiring.hpp"
#include "game/play/effects.hpp"
#include "game/play/scroll.hpp"

namespace vandrel {
namespace {

constexpr int resting = 1;
constexpr int falling = 3;
constexpr int just_made = 4;

constexpr Point seat{32, 52};
constexpr int speed = 16;
constexpr int ticks_per_cell = cell_size / speed;
// In screen points.
constexpr double probe_distance = 64;
constexpr double bump_height = 2;

class MineCart : public PlacedObject {
public:
    MineCart(Node& node, Game& game) : PlacedObject(node, game, Ending::retire) {}

private:
    void run() override {
        if (state.play.killcarts > 0) return crash();
        if (node.picture() != resting) fall();
        else if (state.play.riding == Riding::none && reached(node["centerpoint"])) board();
        // Only a cart that carries him may put him back on the line: one that falls in or waits past a correction
        // track would pull him across the level, and itself off its rails.
        const bool carrying = ridden();
        if (carrying) roll();
        if (carrying) follow_correction_tracks();
    }

    // A knight who leaves the level in the cart arrives on foot.
    void tear_down() override {
        if (ridden()) state.play.riding = Riding::none;
        PlacedObject::tear_down();
    }

    bool ridden() const { return state.play.riding == Riding::aboard; }

    void fall() {
        if (node.picture() == just_made) {
            landing_y_ = node.y;
            node.y -= 3 * cell_size;
            node.show(falling).alpha = 1;
        }
        node.y += ++fall_speed_;
        if (node.y <= landing_y_) return;
        node.y = landing_y_;
        node.show(resting);
    }

    bool finds(std::string_view layer, Direction side) const {
        const Node& ground = game["ground"];
        return ground[layer].hits(ground.to_screen(node.position() + cell_middle) + unit_step(side) * probe_distance);
    }

    Direction first_track(std::initializer_list<Direction> sides) const {
        for (const Direction side : sides) {
            if (finds("tracks", side)) return side;
        }
        return Direction::off;
    }

    // With no track on any side the cart faces down, and crashes at its first decision.
    void board() {
        const Direction way = first_track({Direction::down, Direction::up, Direction::right, Direction::left});
        state.play.minecartmoving = way == Direction::off ? Direction::down : way;
        state.play.riding = Riding::aboard;
        put_knight_at(game, node.position() + seat);
        // His riding pose has its own cart.
        game["ground.playershadow"].alpha = node.alpha = 0;
    }

    // Straight on if it can, else round a bend. A block stops only a cart that runs across the screen.
    Direction way_on(Direction way) const {
        if (way == Direction::off) return way;
        const bool across = way == Direction::left || way == Direction::right;
        if (finds("tracks", way) && !(across && finds("walls2", way))) return way;
        if (across) return first_track({Direction::up, Direction::down});
        return way_on(first_track({Direction::left, Direction::right}));
    }

    void roll() {
        --ticks_to_decision_;
        lift_knight(ticks_to_decision_ == ticks_per_cell - 1 ? bump_height : 0);
        if (ticks_to_decision_ == 0) decide();
        node.move_to(node.position() + velocity_);
        scroll_world(game, velocity_ * -game["ground"].scale_x);
    }

    void decide() {
        ticks_to_decision_ = ticks_per_cell;
        const Direction way = way_on(state.play.minecartmoving);
        if (way == Direction::off) return crash();
        state.play.minecartmoving = way;
        velocity_ = unit_step(way) * speed;
    }

    void lift_knight(double height) { game["player"].y += std::exchange(lift_, height) - height; }

    // These two pieces of track put the knight back on their middle line.
    void follow_correction_tracks() {
        const Node& down = game["ground.tracks.correctiontrackx"];
        const Node& across = game["ground.tracks.correctiontracky"];
        if (node.touches(down)) correct({knight_in_world(game).x - down.x - seat.x, 0});
        if (node.touches(across)) correct({0, knight_in_world(game).y - across.y - seat.y});
    }

    void correct(Point error) {
        node.move_to(node.position() + error);
        scroll_world(game, error * game["ground"].scale_x);
    }

    void crash() {
        if (ridden()) state.play.riding = Riding::crashing;
        lift_knight(0);
        for (int piece = 0; piece < 30; ++piece) throw_plank();
        add_hit_spark(game["fore"], node.position() + cell_middle);
        game.play(Sound::crash);
        node.remove();
    }

    // The wreckage flies ahead of a moving cart.
    void throw_plank() {
        const auto size = [this](double least) {
            const double first = game.random.draw();
            return least + first + game.random.draw();
        };
        const double width = size(2.5);
        const double height = size(2);
        const double ahead = game.random.whole(6) - 3 + velocity_.x;
        const Point at = node.position() + Point{cell_middle.x + ahead, 29};
        throw_blood(game, game["fore"], {static_cast<int>(Debris::plank), at, width, ahead < 0}).scale_y = height;
    }

    Point velocity_;
    int ticks_to_decision_ = ticks_per_cell;
    int fall_speed_ = 0;
    double landing_y_ = 0;
    double lift_ = 0;
};

// Pictures 1 to 3 are the switches; the fourth is a spot that only marks where a cart comes down.
class CartSwitch : public PlacedObject {
public:
    using PlacedObject::PlacedObject;

private:
    bool settle() override { return node.picture() <= 3; }

    void run() override {
        const Node* spot = game["ground.back"].find("cartcreate" + std::to_string(node.picture()));
        if (!spot) return sleep();

        // Every cart is wrecked while this counts down, so the new one comes last.
        int& killcarts = state.play.killcarts;
        if (down_ && killcarts > 0 && --killcarts == 0)
            game["ground.powerups"].add("MineCart", just_made, spot->position() + Point{0, cell_size}).alpha = 0;

        Node& button = node["stepbutton"];
        if (reached(button) == down_) return;
        down_ = !down_;
        if (down_) killcarts = 3;
        button.show(down_ ? 2 : 1);
        game.play(down_ ? Sound::switchhit : Sound::padhit);
    }

    bool down_ = false;
};

class WaterBlock : public PlacedObject {
public:
    using PlacedObject::PlacedObject;

private:
    void run() override { node.show(state.play.riding == Riding::aboard ? 2 : 1); }
};

} // namespace

void bind_carts(Game& game) {
    game.bind<MineCart>("MineCart");
    game.bind<CartSwitch>("CartSwitch");
    game.bind<WaterBlock>("WaterBlock");
}

} // namespace vandrel
