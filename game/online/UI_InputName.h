#pragma once
// The player-name panel, offered by the leaderboard while the profile has no
// display name. It comes pre-filled with a generated name, selected so that
// typing replaces it; confirming (its button or Enter) a name of at least two
// characters stores it in the profile and closes the panel. Escape or the
// close control cancel: the panel closes and nothing is stored.
#include "engine/scene/Component.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zarnel {

class UI_InputName : public engine::Component {
public:
    const char* typeName() const override { return "UI_InputName"; }

    engine::TweenAlpha* twA_container = nullptr;
    engine::InputField* inputField = nullptr;
    engine::Text* txt_caption = nullptr;
    // What the leaderboard service is told; shown while one is set. Without it the card is
    // privacyRoom shorter at its foot, its top and the field where they are.
    engine::Text* txt_privacy = nullptr;
    engine::RectTransform* card = nullptr;
    engine::RectTransform* field = nullptr;
    float privacyRoom = 0;

    UI_InputName();
    void start() override;
    void Show(bool b);
    void OnClick_continue();
    // The close control and Escape: the panel closes without storing a name.
    void OnClick_close();
    bool shown() const { return isShow; }

    // Length in UTF-16 code units, the measure of the two-character minimum.
    static size_t utf16Length(const std::string& utf8);

private:
    // Enter in the field confirms, Escape cancels.
    void wireField();
    void Disable();
    // Room for the privacy line while a service is set, none without.
    void fitPrivacyLine();
    bool isShow = false;
    float roomGiven_ = -1;  // the room the card has now; -1 before the first show
};

}  // namespace Zarnel
