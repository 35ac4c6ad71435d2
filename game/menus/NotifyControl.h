#pragma once
// The notification banner of the play screen: one line of text that slides in
// from the top, stays 2.5 seconds and slides out; or the rate prompt, which
// invites the player to rate the game and stays 7 seconds. A later banner
// supersedes an earlier one: showing cancels the pending "hide" and
// "disableContent" calls, so exactly one "hide" is pending afterwards. With
// less motion chosen the banner fades in and out where it is shown instead.
#include <string>

#include "engine/gfx/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Text.h"
#include "game/shell/InstanceSlot.h"

namespace Zarnel {

class NotifyControl : public engine::Component {
public:
    const char* typeName() const override { return "NotifyControl"; }

    // The game's page in the store app: a setting of the build (empty for a build that has no
    // store page, the desktop one among them). The preference string "link_store", when
    // present and not empty, replaces it. Without a page, rating says so on the banner.
    static inline std::string STORE_URL;
    static constexpr const char* KEY_STORE_URL = "link_store";
    static std::string storeLink();

    engine::Color defaultColor = engine::Color::white();
    engine::Color warningColor{1.0f, 0.45f, 0.4f, 1};
    static inline InstanceSlot<NotifyControl> instance;
    engine::TweenPosition* twP = nullptr;
    // The fade that replaces the slide with less motion (same duration); may be absent.
    engine::TweenAlpha* twA = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* content_rate = nullptr;
    engine::Text* txt = nullptr;

    NotifyControl();
    void start() override;
    void onDestroy() override;

    void show(const std::string& notifyText, bool isWarning);
    void showRate();
    void hide();
    void OnClick_rate();

private:
    void enableContent();
    void enableContentRate();
    void disableContent();
    // Slides (or, with less motion, fades) the banner in or out.
    void move(bool in);
    bool faded_ = false;
};

}  // namespace Zarnel
