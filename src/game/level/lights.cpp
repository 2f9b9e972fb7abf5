#include "game/level/lights.hpp"

#include "game/shell/game.hpp"
#include "records/cell_size.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <optional>
#include <vector>

namespace vandrel {
namespace {

// A piece is cut into no more parts than this; the smallest that are left over show from the ground, dimmed.
constexpr int most_parts = 16;
// Each cut makes at most four parts of one.
constexpr int most_made = 4 * most_parts;

// What of a box lies beside another: up to four boxes, above, below, left and right of it. Returns how many.
int beside(const Rect& box, const Rect& other, Rect* parts) {
    const Rect under = box.intersected(other);
    const Rect all[] = {
        {box.x, box.y, box.width, under.y - box.y},
        {box.x, under.bottom(), box.width, box.bottom() - under.bottom()},
        {box.x, under.y, under.x - box.x, under.height},
        {under.right(), under.y, box.right() - under.right(), under.height},
    };
    int count = 0;
    for (const Rect& part : all) {
        if (!part.empty()) parts[count++] = part;
    }
    return count;
}

// The pieces of the melt, filed by the cells that they reach into, each with the parts of it that nothing stands over.
// It is kept from tick to tick, so that filing them costs no allocation once it has grown.
class Melt {
public:
    void clear() {
        pieces_.clear();
        cuts_.clear();
    }

    void add(Node& piece, const Rect& box) { pieces_.push_back({&piece, box, -1}); }

    // Files the pieces by cell, once all are added.
    void file() {
        if (pieces_.empty()) return;
        Rect all = pieces_.front().box;
        for (const Piece& piece : pieces_) all = all.united(piece.box);
        first_column_ = cell_of(all.x);
        first_row_ = cell_of(all.y);
        columns_ = cell_of(all.right()) - first_column_ + 1;
        rows_ = cell_of(all.bottom()) - first_row_ + 1;
        starts_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
        for (const Piece& piece : pieces_) each_cell(piece.box, [&](long long at) { ++starts_[at + 1]; });
        for (std::size_t at = 1; at < starts_.size(); ++at) starts_[at] += starts_[at - 1];
        filed_.resize(starts_.back());
        fill_.assign(starts_.begin(), starts_.end() - 1);
        for (std::size_t at = 0; at < pieces_.size(); ++at)
            each_cell(pieces_[at].box, [&](long long cell) { filed_[fill_[cell]++] = at; });
    }

    // Whether anything in the box may stand over a piece.
    bool near(const Rect& box) const {
        bool found = false;
        each_piece(box, [&](std::size_t) { found = true; });
        return found;
    }

    // Cuts what a figure painting the box stands over from the pieces under it: the rest of each still burns.
    void cover(const Rect& box) {
        each_piece(box, [&](std::size_t at) {
            Piece& piece = pieces_[at];
            if (piece.cut < 0) {
                piece.cut = static_cast<int>(cuts_.size());
                cuts_.push_back({{piece.box}, 1});
            }
            Cut& cut = cuts_[piece.cut];
            Rect made[most_made];
            int count = 0;
            for (int part = 0; part < cut.count; ++part) {
                if (cut.parts[part].overlaps(box)) count += beside(cut.parts[part], box, made + count);
                else made[count++] = cut.parts[part];
            }
            if (count > most_parts) {
                std::partial_sort(made, made + most_parts, made + count,
                                  [](const Rect& a, const Rect& b) { return a.width * a.height > b.width * b.height; });
                count = most_parts;
            }
            std::copy(made, made + count, cut.parts);
            cut.count = count;
        });
    }

    // Shows each piece cut to its open parts, `to_ground` mapping the pieces' layer to the ground: the first on the
    // piece itself, the others on copies of it from `copies`, a layer of the same place. Shows on the ground, under
    // the dark, the pieces in `under` that are cut.
    void show(const Transform& to_ground, Node& copies, const std::vector<Node*>& under) {
        std::vector<Node*>& spare = spare_;
        spare.clear();
        std::size_t used = 0;
        if (!cuts_.empty() || copies.visible) copies.children(spare);
        for (std::size_t at = 0; at < pieces_.size(); ++at) {
            const Piece& piece = pieces_[at];
            Node& node = *piece.node;
            under[at]->visible = piece.cut >= 0;
            node.visible = true;
            node.crop = std::nullopt;
            if (piece.cut < 0) continue;
            const Cut& cut = cuts_[piece.cut];
            node.visible = cut.count > 0;
            const Transform to_piece = (to_ground * node.transform()).inverse();
            if (cut.count > 0) node.crop = to_piece.apply(cut.parts[0]);
            for (int part = 1; part < cut.count; ++part) {
                Node& copy =
                    used < spare.size() ? *spare[used] : copies.add_still(node.clip_name(), node.picture(), {});
                ++used;
                copy_of(node, copy);
                copy.crop = to_piece.apply(cut.parts[part]);
            }
        }
        for (; used < spare.size(); ++used) spare[used]->visible = false;
        copies.visible = !cuts_.empty();
    }

private:
    struct Piece {
        Node* node;
        Rect box;
        // Where it is cut, in `cuts_`; -1 while it shows whole.
        int cut;
    };
    struct Cut {
        Rect parts[most_parts];
        int count;
    };

    // Makes `copy` show what `piece` shows, where it shows it.
    void copy_of(const Node& piece, Node& copy) {
        copy.visible = true;
        copy.show(piece.picture());
        copy.x = piece.x;
        copy.y = piece.y;
        copy.scale_x = piece.scale_x;
        copy.scale_y = piece.scale_y;
        copy.rotation = piece.rotation;
        // A quartered cell of molten water shows each quarter as its shore has it.
        std::vector<Node*>&quarters = quarters_, &copied = copied_;
        piece.children(quarters);
        copy.children(copied);
        for (std::size_t at = 0; at < quarters.size() && at < copied.size(); ++at)
            copied[at]->show(quarters[at]->picture());
    }

    static long long cell_of(double at) { return static_cast<long long>(std::floor(at / cell_size)); }

    // Calls `each` with the index of every filed cell that the box reaches into.
    template <typename Each>
    void each_cell(const Rect& box, Each each) const {
        const long long left = std::max(cell_of(box.x), first_column_),
                        right = std::min(cell_of(std::nextafter(box.right(), box.x)), first_column_ + columns_ - 1);
        const long long top = std::max(cell_of(box.y), first_row_),
                        bottom = std::min(cell_of(std::nextafter(box.bottom(), box.y)), first_row_ + rows_ - 1);
        for (long long row = top; row <= bottom; ++row) {
            for (long long column = left; column <= right; ++column)
                each((row - first_row_) * columns_ + column - first_column_);
        }
    }

    template <typename Each>
    void each_piece(const Rect& box, Each each) const {
        if (box.empty() || pieces_.empty()) return;
        each_cell(box, [&](long long cell) {
            for (std::size_t at = starts_[cell]; at < starts_[cell + 1]; ++at) {
                if (pieces_[filed_[at]].box.overlaps(box)) each(filed_[at]);
            }
        });
    }

    std::vector<Piece> pieces_;
    std::vector<Cut> cuts_;
    // The pieces of each cell, row by row, at `filed_[starts_[cell]]` up to `filed_[starts_[cell + 1]]`.
    std::vector<std::size_t> starts_, fill_, filed_;
    long long first_column_ = 0, first_row_ = 0, columns_ = 0, rows_ = 0;
    // Kept for listing children without allocating once they have grown.
    std::vector<Node*> spare_, quarters_, copied_;
};

// Layers, whose pieces stand each by itself.
bool holds_pieces(const Node& node) {
    const std::string_view clip = node.clip_name();
    return clip == "Layer" || clip == "ConveyorLayers" || clip == "WallLayer" || clip == "Foreground";
}

// Cuts from the melt what the figures over it hide. It is kept from tick to tick, so that it allocates nothing once
// its lists have grown.
class Cover {
public:
    Melt melt;

    // `to_ground` maps the node's parent's coordinates to the ground's.
    void with(const Node& node, const Transform& to_ground, std::size_t depth = 0) {
        if (!node.visible || node.alpha <= 0 || node.removed()) return;
        if (holds_pieces(node)) {
            if (children_.size() <= depth) children_.resize(depth + 1);
            node.children(children_[depth]);
            const Transform inside = to_ground * node.transform();
            for (const Node* child : children_[depth]) with(*child, inside, depth + 1);
            return;
        }
        // What its picture may paint rules out most at once; what it paints now is worked out only near the lava.
        if (const Rect reach = to_ground.apply(node.paint_reach()); !reach.empty() && !melt.near(reach)) return;
        // A halo or a flash adds light to the melt and hides none of it, nor does a picture's faint rim. Each drawing
        // hides only what lies in its own box, so that the melt burns on beside a figure's narrow parts (a candle's
        // flame).
        boxes_.clear();
        node.hiding_boxes(boxes_, drawn_);
        for (const Rect& box : boxes_) melt.cover(to_ground.apply(box));
    }

    // Lists a node's children into one of the lists kept for the next tick.
    const std::vector<Node*>& children_of(const Node& node, std::size_t list) {
        node.children(lists_.at(list));
        return lists_[list];
    }

private:
    // The children of the layers being walked, one list for each depth, which stays where it is as more are added.
    std::deque<std::vector<Node*>> children_;
    std::array<std::vector<Node*>, 3> lists_;
    std::vector<Rect> boxes_;
    DrawList drawn_;
};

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
    Node* copies = lights->find("lavacuts");
    const Node* ground_layer = game.screen().find("ground.lavalights");
    if (!layer || !copies || !ground_layer) return;
    // Kept for the next tick, which files as many pieces again.
    static Cover cover;
    const std::vector<Node*>& pieces = cover.children_of(*layer, 0);
    // The same pieces under the dark, laid cell by cell beside these.
    const std::vector<Node*>& under = cover.children_of(*ground_layer, 1);
    if (pieces.empty() || under.size() != pieces.size()) return;
    if (!lights->visible) {
        for (Node* piece : under) piece->visible = true;
        return;
    }

    const Node& ground = game["ground"];
    Melt& melt = cover.melt;
    melt.clear();
    const Transform to_ground = ground.transform().inverse() * lights->transform() * layer->transform();
    for (Node* piece : pieces) melt.add(*piece, to_ground.apply(piece->paint_reach()));
    melt.file();
    // The ground's layers over its own melt.
    bool above = false;
    for (const Node* over : cover.children_of(ground, 2)) {
        if (above) cover.with(*over, {});
        above = above || over->name() == "lavalights";
    }
    // The knight and the foreground, which lie on the screen beside the ground.
    const Transform screen_to_ground = ground.transform().inverse();
    for (const char* name : {"player", "chargeaura", "leafshield", "foreknight", "fore"}) {
        if (const Node* node = game.screen().find(name)) cover.with(*node, screen_to_ground);
    }
    // A piece shows once, over the dark, where nothing stands over it; where something does, it shows from the ground.
    melt.show(to_ground, *copies, under);
}

} // namespace vandrel
