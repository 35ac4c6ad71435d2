#pragma once
// Keyboard focus for the buttons of an open panel on the desktop: Tab moves a
// focus ring to the next shown, pressable button of the topmost open panel
// (Shift+Tab to the previous one), and Space or Return press the focused
// button as a click would. The ring goes when its panel closes, when another
// panel opens over it, and at the player's next pointer event; without a
// focused button Return keeps its other meanings (the dialog's answer).
#include <vector>

#include "engine/platform/Events.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace Zarnel {

class PanelFocus : public engine::Component {
public:
    const char* typeName() const override { return "PanelFocus"; }

    // The panels, the topmost first: the first one shown is the open panel.
    std::vector<engine::GameObject*> panels;
    // The ring's picture, laid over the focused button with `margin` to spare.
    engine::GameObject* ring = nullptr;
    float margin = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void lateUpdate() override;

    bool onKey(const engine::KeyDown& key);
    engine::Button* focused() const { return focus_.get(); }
    // Puts the ring on a button of the open panel, as Tab would bring it there.
    void setFocus(engine::Button* button);
    // The buttons Tab goes through in the open panel, in the panel's order.
    std::vector<engine::Button*> buttons() const;
    engine::GameObject* openPanel() const;

private:
    void clear();
    void place();
    engine::Ref<engine::Button> focus_;
    engine::GameObject* panel_ = nullptr;
    int handler_ = 0;
    unsigned long pointerEvents_ = 0;
};

}  // namespace Zarnel
