#include "platform/desktop/sprite.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace vandrel {

namespace {

enum class Lay : char { blended, replaced, left_out };
constexpr int most_runs = Band::most_solid + Band::most_clear;
using Edges = std::array<std::pair<int, Lay>, 2 + 2 * most_runs>;

// The columns where a band changes between blending, replacing and leaving out, from the first holding paint to the
// last: each edge tells how the columns up to the next are laid.
Edges edges_of(const Band& band, int width, bool whole) {
    const auto in = [&](int x) { return std::min(x, width); };
    std::array<std::pair<Band::Run, Lay>, most_runs> runs{};
    int count = 0;
    for (int run = 0; whole && run < band.solids; ++run) runs[count++] = {band.solid[run], Lay::replaced};
    for (int run = 0; run < band.clears; ++run) runs[count++] = {band.clear[run], Lay::left_out};
    // Each kind is in order already.
    if (count > band.clears && band.clears > 0) std::sort(runs.begin(), runs.begin() + count);
    Edges edges{};
    edges.fill({in(band.last), Lay::left_out});
    edges[0] = {in(band.first), Lay::blended};
    for (int run = 0; run < count; ++run) {
        edges[1 + 2 * run] = {in(runs[run].first.first), runs[run].second};
        edges[2 + 2 * run] = {in(runs[run].first.last), Lay::blended};
    }
    return edges;
}

} // namespace

void cut_into(const Sprite& sprite, int width, int height, Blend laid, bool whole, std::vector<Piece>& pieces) {
    const auto part = [&](int x, int y, int w, int h, Blend blend) {
        if (w > 0 && h > 0) pieces.push_back({{x, y, w, h}, {x, y, w, h}, blend});
    };
    if (sprite.bands.empty() || laid == Blend::replace) return part(0, 0, width, height, laid);
    const auto shown = [&](std::size_t index) {
        return index < sprite.bands.size() && index * band_rows < static_cast<std::size_t>(height);
    };
    Edges next_edges = edges_of(sprite.bands[0], width, whole);
    for (std::size_t index = 0; shown(index);) {
        // Bands alike are laid as one.
        const Edges edges = next_edges;
        const int y = static_cast<int>(index * band_rows);
        while (shown(++index) && (next_edges = edges_of(sprite.bands[index], width, whole)) == edges) {
        }
        const int rows = std::min(static_cast<int>(index * band_rows), height) - y;
        for (std::size_t edge = 0; edge + 1 < edges.size(); ++edge) {
            const auto [x, lay] = edges[edge];
            if (lay != Lay::left_out)
                part(x, y, edges[edge + 1].first - x, rows, lay == Lay::replaced ? Blend::replace : laid);
        }
    }
}

} // namespace vandrel
