/*
 * Keeps, for each screen row, one half-open run of covered columns, and cuts areas down to what
 * those runs leave open. add() widens or replaces the runs, and uncovered() reads them without
 * changing them. Where a row cannot hold all that was added, it forgets some cover, which costs
 * extra painting but never leaves a gap.
 */
#include "platform/desktop/cover.hpp"

#include <algorithm>
#include <array>

namespace vandrel {

Cover::Cover(int width, int height) : width_(width), rows_(static_cast<std::size_t>(std::max(height, 0))) {}

void Cover::add(const SDL_Rect& area) {
    const int left = std::max(area.x, 0), right = std::min(area.x + area.w, width_);
    if (left >= right) return;
    const int bottom = std::min(area.y + area.h, static_cast<int>(rows_.size()));
    for (int y = std::max(area.y, 0); y < bottom; ++y) {
        Run& row = rows_[y];
        // Runs that overlap or just touch are joined: 10 to 20 and 20 to 30 make 10 to 30. Across
        // a gap the longer one stays, so 40 to 45 is dropped beside 10 to 20, while 40 to 60
        // replaces it.
        if (row.first < row.last && left <= row.last && right >= row.first)
            row = {std::min(row.first, left), std::max(row.last, right)};
        else if (right - left > row.last - row.first) row = {left, right};
    }
}

void Cover::uncovered(const SDL_Rect& area, std::vector<SDL_Rect>& parts) const {
    const int left = area.x, right = area.x + area.w, bottom = area.y + area.h;
    if (area.w <= 0 || area.h <= 0) return;
    // Beyond the screen, nothing is covered.
    const int screen_bottom = static_cast<int>(rows_.size());
    const auto run_of = [&](int y) { return y < 0 || y >= screen_bottom ? Run{} : rows_[y]; };
    // The open columns of a row: one run left of the covered one and one right of it.
    const auto open = [&](Run row) -> std::array<int, 4> {
        // The first pair spans the whole area and the second is empty.
        if (row.first >= row.last || row.first >= right || row.last <= left) return {left, right, right, right};
        // For an area from 0 to 100 and a run from 30 to 60 this gives 0 to 30 and 60 to 100. A
        // run reaching past a side leaves that pair empty, and it is skipped below.
        return {left, std::max(left, row.first), std::min(right, row.last), right};
    };
    for (int y = area.y; y < bottom;) {
        Run row = run_of(y);
        const auto runs = open(row);
        const int top = y;
        // Rows covered alike are open alike, and most rows are covered as the one above them.
        while (++y < bottom) {
            if (y >= 0 && y < screen_bottom) {
                const Run* next = &rows_[y];
                // The scan must stop at the screen's last row even if the area goes on below it.
                const Run* const end = rows_.data() + std::min(bottom, screen_bottom);
                while (next != end && next->first == row.first && next->last == row.last) ++next;
                y = static_cast<int>(next - rows_.data());
                if (y == bottom) break;
            }
            const Run next = run_of(y);
            if (next.first == row.first && next.last == row.last) continue;
            if (open(next) != runs) break;
            // The runs differ but leave the same columns open, as 0 to 60 and 10 to 70 do for an
            // area from 40 to 50. The rectangle goes on, and the scan now compares with the new
            // run.
            row = next;
        }
        if (runs[1] > runs[0]) parts.push_back({runs[0], top, runs[1] - runs[0], y - top});
        if (runs[3] > runs[2]) parts.push_back({runs[2], top, runs[3] - runs[2], y - top});
    }
}

} // namespace vandrel
