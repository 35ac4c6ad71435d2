#pragma once
// The sound on/off button of the menus. Its picture follows the effect switch
// (also after another control turned it, when the button shows again);
// a click flips both switches and then plays the click sound, which is
// therefore heard only when the click turned sound on.
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace Zarnel {

class UI_SoundButton : public engine::Component {
public:
    const char* typeName() const override { return "UI_SoundButton"; }

    engine::SpritePtr spr_on;
    engine::SpritePtr spr_off;
    engine::Image* img = nullptr;

    void start() override { Refresh(); }
    void onEnable() override { Refresh(); }
    void OnClick();
    void Refresh();
};

}  // namespace Zarnel
