#pragma once
// The language picker: a panel of one button per language of the text table,
// faded in at the first start (while no language is stored under "Lang"). A
// choice is stored and flushed, applied to every label at once, and the panel
// fades out. With a stored language the picker only applies it. The menu
// offers it again to change the language; shown so, it has a close control
// and may be left without a choice.
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tweener.h"

namespace Zarnel {

class UI_Languages : public engine::Component {
public:
    const char* typeName() const override { return "UI_Languages"; }

    static constexpr const char* KEY_LANG = "Lang";

    engine::TweenAlpha* twa = nullptr;
    // The close control, shown only when the picker may be left without a choice.
    engine::GameObject* btnClose = nullptr;

    UI_Languages();
    void start() override;

    void Show();
    // From the menu: the picker with its close control.
    void ShowToChange();
    void OnClick(const std::string& lang);
    // The close control (and Escape): hides the picker, the language stays.
    void OnClick_close();
    bool canClose() const { return canClose_; }
    void Hide();
    void Disable();
    // The panel is up (also while it fades out).
    bool isShown() const;

private:
    bool canClose_ = false;
};

}  // namespace Zarnel
