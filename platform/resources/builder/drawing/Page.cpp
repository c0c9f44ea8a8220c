/*
 * Packs pictures by keeping an outline of how far down each pixel column is filled. pack sorts by
 * height, lets arrange try several page widths, keeps the smallest result and only then pastes the
 * pictures.
 */
#include "drawing/Page.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace art {
namespace {

// Each picture's edge is repeated this far, so that filtering never reaches a neighbour.
constexpr int kMargin = 2;

struct Layout {
    int width = 0;
    int height = 0;
    std::vector<Page::Spot> spots;
};

// Drops each picture, tallest first, into the lowest place of the outline so far.
Layout arrange(const std::vector<Canvas>& pictures, const std::vector<size_t>& order, int width) {
    Layout layout{.spots = std::vector<Page::Spot>(pictures.size())};
    std::vector<int> filled(width);
    for (const size_t index : order) {
        const int wide = pictures[index].width() + 2 * kMargin;
        Page::Spot best{0, 1 << 30};
        for (int x = 0; x + wide <= width; ++x) {
            // Starting one column further left on a level stretch is never worse, so only the
            // steps of the outline are tried.
            if (x > 0 && filled[x] == filled[x - 1]) continue;
            const int y = *std::max_element(filled.begin() + x, filled.begin() + x + wide);
            if (y < best.y) best = {x, y};
        }
        const int bottom = best.y + pictures[index].height() + 2 * kMargin;
        std::fill_n(filled.begin() + best.x, wide, bottom);
        layout.spots[index] = {best.x + kMargin, best.y + kMargin};
        layout.width = std::max(layout.width, best.x + wide);
        layout.height = std::max(layout.height, bottom);
    }
    return layout;
}

}  // namespace

Page pack(const std::vector<Canvas>& pictures) {
    std::vector<size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal heights keep their given order, so the same pictures give the same page.
    std::ranges::stable_sort(order, std::greater(), [&](size_t index) { return pictures[index].height(); });
    double area = 0;
    int widest = 0;
    for (const Canvas& picture : pictures) {
        area += (picture.width() + 2 * kMargin) * (picture.height() + 2 * kMargin);
        widest = std::max(widest, picture.width() + 2 * kMargin);
    }

    std::optional<Layout> best;
    // Multiples of the side of a square with the same area. Four pictures of 46 by 46 take 50 by
    // 50 each, so 1.0 gives 100 by 100. The 0.8 try stacks them 50 by 200, a tie, which the
    // earlier one wins.
    for (const double stretch : {1.0, 0.8, 1.15, 1.3, 1.5}) {
        Layout layout = arrange(pictures, order, std::max<int>(widest, std::sqrt(area) * stretch));
        if (!best || layout.width * layout.height < best->width * best->height) best = std::move(layout);
    }
    Page page{Canvas(best->width, best->height), best->spots};
    for (const size_t i : order) page.canvas.paste(pictures[i], page.spots[i].x, page.spots[i].y, kMargin);
    return page;
}

}  // namespace art
