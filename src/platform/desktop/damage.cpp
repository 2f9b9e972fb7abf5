#include "platform/desktop/damage.hpp"

#include <algorithm>
#include <utility>

namespace vandrel {

namespace {

// Strokes of the last frame looked through for one that this frame lays alike, beyond the last found.
constexpr std::size_t looked_ahead = 16;
// Smaller blocks follow the slanting edges of the sun's rays and the sails of a windmill more closely, for a few
// more calls to lay them.
constexpr int block = 16;

bool same(const SDL_Rect& one, const SDL_Rect& another) {
    return one.x == another.x && one.y == another.y && one.w == another.w && one.h == another.h;
}

// Where a picture is laid, or the box that holds all of a fill: many fills share a colour.
SDL_Rect place_of(const Stroke& stroke) {
    if (!stroke.pieces.empty()) return stroke.laid;
    SDL_Rect bound = stroke.areas.empty() ? SDL_Rect{} : stroke.areas.front();
    for (const SDL_Rect& area : stroke.areas) SDL_UnionRect(&bound, &area, &bound);
    return bound;
}

} // namespace

bool Stroke::alike(const Stroke& other) const {
    return serial == other.serial && color == other.color && blend == other.blend && same(clip, other.clip) &&
           pieces.empty() == other.pieces.empty() && glows() == other.glows() && same(place_of(*this), place_of(other));
}

void Stroke::reach(std::vector<SDL_Rect>& out) const {
    for (const SDL_Rect& area : areas) out.push_back(common(area, clip));
    for (const Piece& piece : pieces) out.push_back(common(piece.to, clip));
}

void Damage::start(const Target& target) {
    if (target != target_) last_count_ = 0;
    target_ = target;
}

std::span<const SDL_Rect> Damage::regions(std::span<const Stroke> strokes, int width, int height) {
    changed_.clear();
    if (last_count_ == 0) changed_.push_back({0, 0, width, height});
    else find_changes(strokes);
    touch_blocks(width, height);
    join_runs(width, height);
    return runs_;
}

void Damage::keep(std::vector<Stroke>& strokes, std::size_t count) {
    for (std::size_t at = 0; at < count; ++at) strokes[at].sprite = nullptr;
    std::swap(last_strokes_, strokes);
    last_count_ = count;
}

// Walks this frame's strokes beside the last frame's, in order. A pixel that only strokes found in both touch, in the
// same order, comes out as it did: each pixel's strokes start with one that replaces it. Strokes that are only in
// one of the two frames mark where the window is painted again.
void Damage::find_changes(std::span<const Stroke> strokes) {
    std::size_t last = 0;
    for (const Stroke& stroke : strokes) {
        const std::size_t end = std::min(last_count_, last + looked_ahead);
        std::size_t found = last;
        while (found < end && !last_strokes_[found].alike(stroke)) ++found;
        if (found == end) {
            stroke.reach(changed_);
            continue;
        }
        for (; last < found; ++last) last_strokes_[last].reach(changed_);
        // A picture that stays is cut otherwise only where what lies over it changes, which is painted again as it is.
        last = found + 1;
    }
    for (; last < last_count_; ++last) last_strokes_[last].reach(changed_);
}

// The blocks of the window that anything changed touches.
void Damage::touch_blocks(int width, int height) {
    const int columns = columns_ = (width + block - 1) / block;
    rows_ = (height + block - 1) / block;
    touched_.assign(static_cast<std::size_t>(columns) * rows_, 0);
    char* const touched = touched_.data();
    for (const SDL_Rect& area : changed_) {
        const SDL_Rect shown = common(area, {0, 0, width, height});
        if (SDL_RectEmpty(&shown)) continue;
        for (int y = shown.y / block; y <= (shown.y + shown.h - 1) / block; ++y)
            for (int x = shown.x / block; x <= (shown.x + shown.w - 1) / block; ++x)
                touched[static_cast<std::size_t>(y) * columns + x] = 1;
    }
}

// The touched blocks in runs along each row of blocks, a run reaching down over the rows below that have the same
// run, so that what changed is told in few rectangles.
void Damage::join_runs(int width, int height) {
    runs_.clear();
    const auto touched = [&](int x, int y) { return touched_[static_cast<std::size_t>(y) * columns_ + x] != 0; };
    // The runs that reach the bottom of the row above, and of this row, from the left.
    std::vector<std::size_t>&above = above_, &reaching = reaching_;
    above.clear();
    for (int y = 0; y < rows_; ++y) {
        reaching.clear();
        auto upper = above.begin();
        for (int x = 0; x < columns_;) {
            if (!touched(x, y)) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < columns_ && touched(x, y)) ++x;
            const SDL_Rect run = common({first * block, y * block, (x - first) * block, block}, {0, 0, width, height});
            while (upper != above.end() && runs_[*upper].x + runs_[*upper].w <= run.x) ++upper;
            if (upper != above.end() && runs_[*upper].x == run.x && runs_[*upper].w == run.w) {
                runs_[*upper].h += run.h;
                reaching.push_back(*upper);
            } else {
                reaching.push_back(runs_.size());
                runs_.push_back(run);
            }
        }
        std::swap(above, reaching);
    }
}

} // namespace vandrel
