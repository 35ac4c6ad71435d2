/*
 * Shows the banner and times its way out with named delayed calls. show and showRate switch on one
 * of two contents, start the tween in and schedule "hide"; hide starts the tween out and schedules
 * "disableContent", which switches both contents off. Between start and onDestroy the noticeBanner
 * function leads to show, so a notice can be raised through it without this class.
 */
#include "game/menus/NotifyControl.h"

#include "game/shell/ShowNotice.h"

#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/ResourceManager.h"
#include "game/localisation/Speech.h"
#include "game/shell/GameSettings.h"

namespace Zarnel {

namespace {

void playNotify() {
    if (auto* sound = SoundManager::Instance()) sound->play(SFX::NOTIFY);
}

}  // namespace

NotifyControl::NotifyControl() {
    registerInvoke("hide", [this] { hide(); });
    registerInvoke("disableContent", [this] { disableContent(); });
}

std::string NotifyControl::storeLink() {
    std::string url = engine::prefs().getString(KEY_STORE_URL, "");
    return url.empty() ? STORE_URL : url;
}

void NotifyControl::start() {
    instance.set(*this);
    noticeBanner = [this](const std::string& text, bool isWarning) { show(text, isWarning); };
    disableContent();
}

void NotifyControl::onDestroy() {
    // noticeBanner captures this, so it must not outlive the component; the check keeps a late
    // destroy from emptying the function of a banner that has since taken the slot.
    if (instance == this) {
        instance.clear(this);
        noticeBanner = nullptr;
    }
}

void NotifyControl::show(const std::string& notifyText, bool isWarning) {
    if (txt) {
        txt->setText(notifyText);
        txt->color = isWarning ? warningColor : defaultColor;
    }
    enableContent();
    move(true);
    playNotify();
    Speech::say(notifyText);
    invoke("hide", 2.5f);
}

void NotifyControl::showRate() {
    enableContentRate();
    move(true);
    playNotify();
    invoke("hide", 7.0f);
}

void NotifyControl::hide() {
    move(false);
    // The contents stay active until the way out is over; without a slide tween the delay is 0.
    invoke("disableContent", twP ? twP->duration : 0.0f);
}

void NotifyControl::move(bool in) {
    // The slide is stopped and put at its end, the shown place, so that only the alpha changes, on
    // the way out as well.
    if (twA && twP && GameSettings::reduceMotion()) {
        twP->setEnabled(false);
        twP->sample(1);
        twA->play(in);
        faded_ = true;
        return;
    }
    // After a fade the banner slides at full alpha again.
    if (twA && faded_) {
        twA->setEnabled(false);
        twA->sample(1);
        faded_ = false;
    }
    if (twP) twP->play(in);
}

void NotifyControl::OnClick_rate() {
    engine::log::info("OnClick_rate");
    const std::string url = storeLink();
    if (url.empty()) {
        // show cancels the prompt's pending 7-second "hide" and puts the text line in place of the
        // rate content.
        show(ResourceManager::getText("Rate_NoStore"), false);
        return;
    }
    engine::platform().openLink(url);
}

void NotifyControl::enableContent() {
    cancelInvoke("disableContent");
    cancelInvoke("hide");
    if (content) content->setActive(true);
    if (content_rate) content_rate->setActive(false);
}

void NotifyControl::enableContentRate() {
    cancelInvoke("disableContent");
    cancelInvoke("hide");
    if (content) content->setActive(false);
    if (content_rate) content_rate->setActive(true);
}

void NotifyControl::disableContent() {
    if (content) content->setActive(false);
    if (content_rate) content_rate->setActive(false);
}

}  // namespace Zarnel
