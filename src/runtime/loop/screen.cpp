#include "runtime/loop/screen.h"

#include <algorithm>

namespace runtime {

Rect Screen::safeArea() {
    const Vector2 screen = size();
    if (!hidden_) return {0, 0, screen.x, screen.y};
    // A screen too small for what the notch hides keeps none of it safe.
    const Vector2 low = {std::min(hidden_->x, screen.x), std::min(hidden_->y, screen.y)};
    const Vector2 high = {std::max(screen.x - hidden_->z, low.x), std::max(screen.y - hidden_->w, low.y)};
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void Screen::SetSafeArea(std::optional<Rect> area) {
    if (!area) {
        hidden_.reset();
        return;
    }
    const Vector2 screen = size(), high = area->max();
    hidden_ = Vector4{area->x, area->y, screen.x - high.x, screen.y - high.y};
}

}  // namespace runtime
