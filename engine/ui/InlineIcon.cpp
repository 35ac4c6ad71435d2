#include "engine/ui/InlineIcon.h"

#include <algorithm>

namespace engine {

void InlineIcon::lateUpdate() {
    if (!text || !icon) return;
    RectTransform& box = text->transform();
    const float iconW = icon->sizeDelta.x;
    const float textW = std::min(text->measuredWidth(), box.sizeDelta.x);
    const float left = centreX - (iconW + gap + textW) / 2;
    icon->anchoredPosition.x = left + iconW / 2;
    // The text is centred in its box, so the box's centre is the text's.
    box.anchoredPosition.x = left + iconW + gap + textW / 2;
}

}  // namespace engine
