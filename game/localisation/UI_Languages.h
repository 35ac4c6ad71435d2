#pragma once
// The language picker: a panel of one button per language of the text table,
// faded in at the first start (while no language is stored under "Lang"). A
// choice is stored and flushed, applied to every label at once, and the panel
// fades out. With a stored language the picker only applies it.
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tweener.h"

namespace Zarnel {

class UI_Languages : public engine::Component {
public:
    const char* typeName() const override { return "UI_Languages"; }

    static constexpr const char* KEY_LANG = "Lang";

    engine::TweenAlpha* twa = nullptr;

    UI_Languages();
    void start() override;

    void Show();
    void OnClick(const std::string& lang);
    void Hide();
    void Disable();
    // The panel is up (also while it fades out).
    bool isShown() const;
};

}  // namespace Zarnel
