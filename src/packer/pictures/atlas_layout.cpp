/*
 * Packs pictures onto pages in shelves: a picture goes on the first shelf with enough width left,
 * or else opens a new shelf below the others on a page with enough height.
 */
#include "packer/pictures/atlas_layout.h"

#include <glm/common.hpp>

#include <algorithm>
#include <numeric>

namespace varelon {
namespace {

/// A row of a page, filled from the left.
struct Shelf {
    std::size_t page = 0;
    glm::ivec2 next{};
};

Shelf OpenShelf(std::vector<PageLayout>& pages, int height) {
    const auto roomy = std::ranges::find_if(
        pages, [&](const PageLayout& page) { return page.size.y + height <= kMaxPageSize; });
    const auto page = static_cast<std::size_t>(roomy - pages.begin());
    if (page == pages.size()) pages.emplace_back();
    return {page, {0, pages[page].size.y}};
}

} // namespace

std::vector<PageLayout> LayOutAtlas(std::span<const glm::ivec2> sizes) {
    // Tallest first, so that every open shelf is tall enough for whatever comes later.
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps pictures of equal height in their given order, so equal input gives an
    // equal layout.
    std::ranges::stable_sort(order, std::greater(), [&](std::size_t picture) { return sizes[picture].y; });

    std::vector<PageLayout> pages;
    std::vector<PageLayout> ownPages;
    std::vector<Shelf> shelves;
    for (const std::size_t picture : order) {
        const glm::ivec2 cell = sizes[picture] + 2 * kExtrusion;
        // A picture 2044 wide makes a cell of 2048 and still shares a page; at 2045 it gets its
        // own, without a margin.
        if (std::max(cell.x, cell.y) > kMaxPageSize) {
            ownPages.push_back({sizes[picture], {{picture}}});
            continue;
        }

        auto shelf = std::ranges::find_if(
            shelves, [&](const Shelf& open) { return open.next.x + cell.x <= kMaxPageSize; });
        if (shelf == shelves.end()) shelf = shelves.insert(shelf, OpenShelf(pages, cell.y));

        PageLayout& page = pages[shelf->page];
        page.slots.push_back({picture, shelf->next + kExtrusion});
        page.size = glm::max(page.size, shelf->next + cell);
        shelf->next.x += cell.x;
    }

    // Added last because OpenShelf would otherwise see room on them: a page of 3000 by 100 passes
    // its height test.
    pages.insert(pages.end(), ownPages.begin(), ownPages.end());
    return pages;
}

} // namespace varelon
