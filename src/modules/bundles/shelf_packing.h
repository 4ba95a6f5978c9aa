#pragma once

#include <vector>

#include "runtime/base/math.h"

/// Where pictures go in an atlas, in whole pixels from its bottom-left corner.
struct ShelfPacking {
    ShelfPacking();

    runtime::Vector2 size;
    std::vector<runtime::Rect> rects;
};

/// Places the pictures in order, in rows of up to 4096 pixels, with a gap of 4 after each picture and between rows.
ShelfPacking PackShelves(const std::vector<runtime::Vector2>& sizes);
