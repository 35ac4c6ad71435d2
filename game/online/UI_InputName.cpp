/*
 * Runs the name panel from its first show to the stored name. Show switches the object on and fits
 * the card. It fades the panel out again through a delayed Disable, so the object outlives its
 * fade. Confirming stores the name in the profile, passes it to this device's table and the
 * service, then closes. isShow flips as soon as a fade begins, so a new Show can turn a closing
 * panel round.
 */
#include "game/online/UI_InputName.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/ResourceManager.h"
#include "game/online/LocalLeaderboard.h"
#include "game/online/MyUtils.h"
#include "game/online/OnlineService.h"
#include "game/persistence/GameData.h"
#include "game/shell/ShowNotice.h"

namespace Zarnel {

UI_InputName::UI_InputName() {
    registerInvoke("Disable", [this] { Disable(); });
}

void UI_InputName::wireField() {
    if (!inputField) return;
    inputField->onSubmit = [this](const std::string&) { OnClick_continue(); };
    inputField->onCancel = [this] { OnClick_close(); };
}

void UI_InputName::start() {
    wireField();
    if (!inputField) return;
    inputField->setText(MyUtils::GenerateRandomPLayerName());
    // Shown and focused a frame ago: the suggestion comes selected, so typing replaces it.
    if (inputField->isFocused()) inputField->selectAll();
}

void UI_InputName::Show(bool b) {
    if (b == isShow) return;
    if (b) {
        // A show during the fade-out keeps the panel: the pending switch-off goes.
        cancelInvoke("Disable");
        gameObject().setActive(true);
        fitPrivacyLine();
        wireField();
        if (inputField) inputField->activateInputField();
        if (twA_container) {
            twA_container->resetToBeginning();
            twA_container->playForward();
        }
    } else {
        if (twA_container) twA_container->playReverse();
        // The object goes off once the fade has had its duration, or after no delay when there is
        // no tween.
        invoke("Disable", twA_container ? twA_container->duration : 0);
    }
    isShow = b;
}

void UI_InputName::fitPrivacyLine() {
    const bool online = OnlineService::enabled();
    if (txt_privacy) txt_privacy->gameObject().setActive(online);
    const float room = online ? privacyRoom : 0;
    if (!card || !field || room == roomGiven_) return;
    // The first show counts from a card laid out with the full privacyRoom. With a room of 60 and
    // no service, change is 0 - 60 = -60: the card loses 60, its centre rises 30 and the field
    // drops 30 within it. With a service, change is 0.
    const float change = room - (roomGiven_ < 0 ? privacyRoom : roomGiven_);
    card->sizeDelta.y += change;
    card->anchoredPosition.y -= change / 2;
    field->anchoredPosition.y += change / 2;
    roomGiven_ = room;
}

void UI_InputName::OnClick_continue() {
    std::string text = inputField ? inputField->text() : std::string();
    // A name that is too short brings a notice and leaves the panel open with nothing stored.
    if (text.empty() || utf16Length(text) < 2) {
        showNotice(ResourceManager::getText("name_too_short"), true);
        return;
    }
    if (!GameData::userData) GameData::Load();
    GameData::userData->displayName = text;
    GameData::userData->isInputName = true;
    GameData::Save();
    LocalLeaderboard::NameUnnamedGames(engine::prefs(), text);
    OnlineService::nameConfirmed(text);
    Show(false);
}

void UI_InputName::OnClick_close() {
    // Ignored once the fade-out has begun, so a second Escape does not click again.
    if (!isShow) return;
    SoundManager::Play_btn_click();
    if (inputField) inputField->deactivateInputField();
    Show(false);
}

void UI_InputName::Disable() {
    gameObject().setActive(false);
}

size_t UI_InputName::utf16Length(const std::string& utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        // "é" takes two bytes and counts 1; one four-byte emoji counts 2 and so meets the minimum
        // alone.
        units += c >= 0xF0 ? 2 : 1;  // four-byte sequences lie beyond the BMP: a surrogate pair
    }
    return units;
}

}  // namespace Zarnel
