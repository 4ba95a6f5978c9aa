#include "modules/bundles/shelf_packing.h"

#include <algorithm>

#include "script/override.h"

ShelfPacking::ShelfPacking() { OVERRIDABLE_NEW(ShelfPacking); }

ShelfPacking PackShelves(const std::vector<runtime::Vector2>& sizes) {
    constexpr float widestRow = 4096, gap = 4;
    ShelfPacking packing;
    runtime::Vector2 next;
    for (const auto [width, height] : sizes) {
        if (next.x + width > widestRow) next = {0, packing.size.y + gap};
        packing.rects.push_back({next.x, next.y, width, height});
        next.x += width + gap;
        packing.size = {std::max(packing.size.x, next.x), std::max(packing.size.y, next.y + height)};
    }
    return packing;
}
