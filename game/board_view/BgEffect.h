#pragma once
// The background colour bursts of line clearing: a fixed set of burst views
// placed in the scene, used in turn. Each new burst is drawn above the
// earlier ones, in the colour of the cleared gems, centred on the cell that
// completed the line. With less motion a burst does not spread: it only
// glows up and fades where it is.
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/gfx/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Math.h"
#include "game/shell/Singleton.h"

namespace Zarnel {

class BgEffectUnit : public engine::Component {
public:
    const char* typeName() const override { return "BgEffectUnit"; }

    engine::RectTransform* rect = nullptr;
    engine::Animation* anim = nullptr;
    engine::Image* img = nullptr;
    // The burst clip; it grows `img` from size zero.
    std::string defaultClip = "burst";
    // With less motion: the burst at its full size, only fading; none keeps the burst clip.
    std::string stillClip;

    // Restarts this burst at a world position in a colour.
    void Set(engine::Vec2 wPos, engine::Color color);
};

class BgEffect : public SingletonMono<BgEffect> {
public:
    const char* typeName() const override { return "BgEffect"; }

    std::vector<BgEffectUnit*> listAnimBg;
    int index = 0;

    // Plays the next burst there.
    void EffectAt(engine::Vec2 wPos, engine::Color color);
};

}  // namespace Zarnel
