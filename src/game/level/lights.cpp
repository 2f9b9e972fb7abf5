#include "game/level/lights.hpp"

#include "game/shell/game.hpp"
#include "records/cell_size.hpp"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vandrel {
namespace {

// Less than this of a figure's box over a piece hides nothing of it.
constexpr double sliver = 4;

// The largest part of a box that lies beside another, or the box itself where they do not meet.
Rect beside(const Rect& box, const Rect& other) {
    if (!box.overlaps(other)) return box;
    const Rect parts[] = {
        {box.x, box.y, other.x - box.x, box.height},
        {other.right(), box.y, box.right() - other.right(), box.height},
        {box.x, box.y, box.width, other.y - box.y},
        {box.x, other.bottom(), box.width, box.bottom() - other.bottom()},
    };
    Rect largest{box.x, box.y, 0, 0};
    for (const Rect& part : parts) {
        if (!part.empty() && part.width * part.height > largest.width * largest.height) largest = part;
    }
    return largest;
}

// The pieces of the melt, filed by the cells that they reach into, each with the part of it that nothing stands over.
class Melt {
public:
    void add(Node& piece, const Rect& box) {
        pieces_.push_back({&piece, box, box});
        const std::size_t at = pieces_.size() - 1;
        each_cell(box, [&](long long column, long long row) { cells_[key(column, row)].push_back(at); });
    }

    // Whether anything in the box may stand over a piece.
    bool near(const Rect& box) const {
        bool found = false;
        each_piece(box, [&](std::size_t) { found = true; });
        return found;
    }

    // Cuts what a figure painting the box stands over from the pieces under it.
    void cover(const Rect& box) {
        each_piece(box, [&](std::size_t at) {
            Rect& open = pieces_[at].open;
            // A sliver is the clear rim round a figure's picture: cutting it would leave a dim line across the melt.
            if (const Rect under = open.intersected(box); under.width >= sliver && under.height >= sliver)
                open = beside(open, box);
        });
    }

    // Shows each piece cut to its open part, `to_ground` mapping the pieces' layer to the ground. Returns whether each
    // shows whole.
    std::vector<bool> show(const Transform& to_ground) const {
        std::vector<bool> whole;
        for (const Piece& piece : pieces_) {
            Node& node = *piece.node;
            node.visible = !piece.open.empty();
            whole.push_back(piece.open == piece.box);
            node.crop = whole.back() || piece.open.empty()
                            ? std::nullopt
                            : std::optional((to_ground * node.transform()).inverse().apply(piece.open));
        }
        return whole;
    }

private:
    struct Piece {
        Node* node;
        Rect box, open;
    };

    static long long key(long long column, long long row) { return column * (1LL << 32) + row; }

    template <typename Each>
    static void each_cell(const Rect& box, Each each) {
        const auto first = [](double at) { return static_cast<long long>(std::floor(at / cell_size)); };
        const auto last = [](double at) { return static_cast<long long>(std::ceil(at / cell_size)) - 1; };
        for (long long column = first(box.x); column <= last(box.right()); ++column) {
            for (long long row = first(box.y); row <= last(box.bottom()); ++row) each(column, row);
        }
    }

    template <typename Each>
    void each_piece(const Rect& box, Each each) const {
        if (box.empty()) return;
        each_cell(box, [&](long long column, long long row) {
            const auto cell = cells_.find(key(column, row));
            if (cell == cells_.end()) return;
            for (const std::size_t at : cell->second) {
                if (pieces_[at].box.overlaps(box)) each(at);
            }
        });
    }

    std::vector<Piece> pieces_;
    std::unordered_map<long long, std::vector<std::size_t>> cells_;
};

// Layers, whose pieces stand each by itself.
bool holds_pieces(const Node& node) {
    const std::string_view clip = node.clip_name();
    return clip == "Layer" || clip == "ConveyorLayers" || clip == "WallLayer" || clip == "Foreground";
}

// `to_ground` maps the node's parent's coordinates to the ground's.
void cover_with(Melt& melt, const Node& node, const Transform& to_ground) {
    if (!node.visible || node.alpha <= 0 || node.removed()) return;
    if (holds_pieces(node)) {
        const Transform inside = to_ground * node.transform();
        for (const Node* child : node.children()) cover_with(melt, *child, inside);
        return;
    }
    // What its picture may paint rules out most at once; what it paints now is worked out only near the lava.
    if (const Rect reach = to_ground.apply(node.paint_reach()); !reach.empty() && !melt.near(reach)) return;
    // A halo or a flash adds light to the melt and hides none of it.
    melt.cover(to_ground.apply(node.paint_bounds(false)));
}

} // namespace

void cover_lights(Game& game) {
    Node* lights = game.screen().find("lights");
    Node* ground_lights = game.screen().find("ground.scenerylights");
    const Node* darkness = game.screen().find("shade2");
    if (!lights || !ground_lights || !darkness) return;
    // Where no dark lies, the ground's own lights show alone; the blind see none but the knight's own place.
    constexpr int no_dark = 1;
    lights->visible = darkness->visible && darkness->picture() != no_dark && !game.state.status.blind;
    // The scenery's melt burns over the dark in the stead of the ground's lights.
    const bool burns = !(*lights)["scenerylights.top"].paint_reach().empty();
    ground_lights->visible = !lights->visible || !burns;

    const Node* layer = lights->find("lavalights");
    const Node* ground_layer = game.screen().find("ground.lavalights");
    if (!layer || !ground_layer) return;
    const std::vector<Node*> pieces = layer->children();
    // The same pieces under the dark, laid cell by cell beside these.
    const std::vector<Node*> under = ground_layer->children();
    if (pieces.empty() || under.size() != pieces.size()) return;
    if (!lights->visible) {
        for (Node* piece : under) piece->visible = true;
        return;
    }

    const Node& ground = game["ground"];
    Melt melt;
    const Transform to_ground = ground.transform().inverse() * lights->transform() * layer->transform();
    for (Node* piece : pieces) melt.add(*piece, to_ground.apply(piece->paint_reach()));
    // The ground's layers over its own melt.
    bool above = false;
    for (const Node* over : ground.children()) {
        if (above) cover_with(melt, *over, {});
        above = above || over->name() == "lavalights";
    }
    // The knight and the foreground, which lie on the screen beside the ground.
    const Transform screen_to_ground = ground.transform().inverse();
    for (const char* name : {"player", "chargeaura", "leafshield", "foreknight", "fore"}) {
        if (const Node* node = game.screen().find(name)) cover_with(melt, *node, screen_to_ground);
    }
    // A piece shows once, over the dark, where nothing stands over it; where something does, it shows from the ground.
    const std::vector<bool> whole = melt.show(to_ground);
    for (std::size_t at = 0; at < pieces.size(); ++at) under[at]->visible = !whole[at];
}

} // namespace vandrel
