#pragma once
// The texts of one row or group of buttons share one size. Each late update
// the group asks every shown member at what fraction of its font size it
// would fit on its own (best fit, see Text), takes the smallest, never below
// `floor`, and lets no member be drawn larger than that. So a long
// translation in one button shrinks its neighbours with it instead of
// standing out, and a group is never shrunk past legibility: at the floor a
// text that still does not fit overflows (its own minFitScale should be the
// floor too). Members share a font size; hidden members do not count.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace engine {

class TextSizeGroup : public Component {
public:
    const char* typeName() const override { return "TextSizeGroup"; }

    float floor = 0.7f;

    void add(Text& text);
    void lateUpdate() override;
    // The fraction of the font size the group draws at since the last update.
    float scale() const { return scale_; }

private:
    std::vector<Ref<Text>> members_;
    float scale_ = 1;
};

}  // namespace engine
