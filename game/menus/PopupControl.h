#pragma once
// The dialog of the play screen: a question with Yes and No, or a message
// with OK. The caller may hand over a callback for the answer; it runs before
// the dialog hides. An empty text argument selects the default text of the
// title and of the buttons. The dialog object lies inactive in the scene; the
// menu controller activates it once so that it registers itself here (and
// deactivates itself again).
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/CallbackBooleanParam.h"
#include "game/shell/InstanceSlot.h"

namespace Zarnel {

class PopupControl : public engine::Component {
public:
    const char* typeName() const override { return "PopupControl"; }

    static inline InstanceSlot<PopupControl> instance;

    engine::TweenAlpha* twA = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtDes = nullptr;
    engine::Text* txtYes = nullptr;
    engine::Text* txtNo = nullptr;
    engine::Text* txtOK = nullptr;
    engine::Button* btnYes = nullptr;
    engine::Button* btnNo = nullptr;
    engine::Button* btnOK = nullptr;

    void awake() override;
    void onDestroy() override;

    // Showing replaces whatever was shown: buttons, texts and the pending callback.
    void PopupYESNO(CallbackBooleanParam callback, const std::string& title, const std::string& des,
                    const std::string& yes, const std::string& no);
    void PopupOK(CallbackBooleanParam callback, const std::string& title, const std::string& des,
                 const std::string& ok);

    // The buttons: the callback (if any) gets the answer, then the dialog hides at once.
    void onclick_Yes();
    void onClick_No();
    void onClick_OK();
    void hide();

    bool isShown() const;
    // The question's kind as shown: true while Yes and No are offered.
    bool isQuestion() const;

private:
    void Refresh();
    void textWork(const std::string& title, const std::string& des, const std::string& yes,
                  const std::string& no, const std::string& ok);
    void showDialog();
    void answer(bool result);

    CallbackBooleanParam curCallback;
};

}  // namespace Zarnel
