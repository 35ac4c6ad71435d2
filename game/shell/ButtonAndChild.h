#pragma once
// Dims the child graphics of a button together with the button: when the
// button stops being interactable, every image and text below it takes its
// first colour times the button's disabled tint, and gets that colour back
// when the button is interactable again. The button's own graphic is left to
// the button. Colours are read once, at the first active frame.
#include <vector>

#include "engine/gfx/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Zarnel {

class ButtonAndChild : public engine::Component {
public:
    const char* typeName() const override { return "ButtonAndChild"; }

    engine::Button* btn = nullptr;
    std::vector<engine::Ref<engine::Graphic>> listChild;
    std::vector<engine::Color> listColor;
    bool isInteractable = true;

    void start() override;
    void update() override;
    void Refresh();
    // Every graphic, the button's own included, at its first colour with alpha a.
    void Refresh_alpha(float a);
};

}  // namespace Zarnel
