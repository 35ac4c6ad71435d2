#pragma once
// Keeps an icon just before a centred one-line text and the two centred as a
// pair, whatever the text's length in the current language: a title with its
// emblem. The icon and the text's object are siblings anchored at the same
// point; each late update places them by the text's measured width, so a
// language change moves the icon with the text. A text wider than its box
// still shrinks (best fit) within the box and never runs under the icon.
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class InlineIcon : public Component {
public:
    const char* typeName() const override { return "InlineIcon"; }

    Text* text = nullptr;
    RectTransform* icon = nullptr;
    float gap = 0;      // between the icon and the text, canvas units
    float centreX = 0;  // where the pair is centred, in the siblings' anchored x

    void lateUpdate() override;
};

}  // namespace engine
