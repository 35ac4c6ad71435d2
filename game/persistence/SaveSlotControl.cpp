#include "game/persistence/SaveSlotControl.h"

#include <vector>

#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "game/localisation/HandleMutilLanguagesItem.h"
#include "game/localisation/Languages.h"
#include "game/localisation/ModeNames.h"
#include "game/localisation/ResourceManager.h"
#include "game/persistence/SaveRecord.h"
#include "game/persistence/SaveSlotHost.h"
#include "game/shell/GameSession.h"

namespace Zarnel {

namespace {

std::vector<std::string> splitFields(const std::string& s) {
    std::vector<std::string> out;
    size_t begin = 0;
    while (true) {
        size_t comma = s.find(',', begin);
        out.push_back(
            s.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
        if (comma == std::string::npos) return out;
        begin = comma + 1;
    }
}

// A decimal field, or `fallback` when it is not one.
int toInt(const std::string& s, int fallback) {
    if (s.empty()) return fallback;
    size_t i = (s[0] == '-') ? 1 : 0;
    if (i == s.size()) return fallback;
    long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9' || v > 100000000L) return fallback;
        v = v * 10 + (s[i] - '0');
    }
    return static_cast<int>(s[0] == '-' ? -v : v);
}

std::string fieldAt(const std::vector<std::string>& f, size_t i) {
    return i < f.size() ? f[i] : std::string();
}

}  // namespace

SaveSlotControl::~SaveSlotControl() {
    if (subscribed_) Languages::unsubscribe<&SaveSlotControl::onSetLanguage>(this);
}

void SaveSlotControl::start() {
    init();
    if (!isLoad) load();
    // A language change rewrites the slot's caption label (which stays
    // subscribed once it ran); the slot then writes its own label again.
    Languages::subscribe<&SaveSlotControl::onSetLanguage>(this);
    subscribed_ = true;
}

void SaveSlotControl::onEnable() {
    if (isLoad) load();
}

void SaveSlotControl::onDestroy() {
    if (subscribed_) Languages::unsubscribe<&SaveSlotControl::onSetLanguage>(this);
    subscribed_ = false;
}

void SaveSlotControl::onSetLanguage() {
    if (!keySave.empty() && engine::prefs().hasKey(keySave)) load();
}

void SaveSlotControl::init() {
    slotIndex = (rect ? rect->gameObject().siblingIndex() : gameObject().siblingIndex()) + 1;
    keySave = KEY_SAVE_SLOT + std::to_string(slotIndex);
}

void SaveSlotControl::load() {
    if (keySave.empty()) init();
    auto& prefs = engine::prefs();
    if (!prefs.hasKey(keySave)) {
        if (isLoad && btn) btn->setInteractable(false);
        return;
    }
    if (txt)
        if (auto* label = txt->gameObject().getComponent<HandleMutilLanguagesItem>())
            label->setEnabled(false);
    if (txt) txt->setText(labelOf(prefs.getString(keySave, "")));
    if (isLoad && btn) btn->setInteractable(true);
}

std::string SaveSlotControl::labelOf(const std::string& record) {
    const std::vector<std::string> f = splitFields(record);
    const int n = std::max(0, toInt(fieldAt(f, 81), 0));
    const size_t base = 82 + static_cast<size_t>(n);
    const std::string mode = modeDisplayName(toInt(fieldAt(f, base + 1), -1));
    const std::string score = std::to_string(toInt(fieldAt(f, base), 0));
    std::string label = "<size=80><b>" + mode + ": " + score + "</b></size>";
    if (f.size() >= base + 4) label += "\n\n<i>" + f[base + 2] + "\n" + f[base + 3] + "</i>";
    return label;
}

std::string SaveSlotControl::questionOf(int slot, bool isLoad, const std::string& record) {
    std::optional<engine::LocalDateTime> saved;
    if (std::optional<SaveRecordData> data = readSaveRecord(record))
        saved = SaveRecord::stampOf(*data);
    if (!saved)
        return ResourceManager::getTextWithPara(isLoad ? "Slot_Load" : "Slot_Overwrite", slot);
    const std::string when = engine::format(*saved, ResourceManager::getText("Slot_DateFormat"));
    return ResourceManager::getTextWithPara(isLoad ? "Slot_LoadDated" : "Slot_OverwriteDated", slot,
                                            when);
}

bool SaveSlotControl::isEmptyLabel(const std::string& label) {
    return label == "empty slot" || label == ResourceManager::getText("Slot_Empty");
}

void SaveSlotControl::onClick() {
    if (txt && isEmptyLabel(txt->text())) {
        saveSlot(keySave);
        return;
    }
    if (SaveSlotHost* host = SaveSlotHost::current())
        host->askAboutSlot(questionOf(slotIndex, isLoad, engine::prefs().getString(keySave, "")),
                           [this, alive = std::weak_ptr<int>(aliveToken())](bool yes) {
                               if (!alive.expired()) callback(yes);
                           });
}

void SaveSlotControl::callback(bool isYes) {
    engine::log::info(std::string("callback") + (isYes ? "True" : "False"));
    if (!isYes) return;
    if (isLoad)
        loadSlot(keySave);
    else
        saveSlot(keySave);
}

void SaveSlotControl::saveSlot(const std::string& key) {
    if (GameSession* play = GameSession::current()) play->saveGame(key);
    load();
    if (SaveSlotHost* host = SaveSlotHost::current()) host->slotSaved(slotIndex);
}

void SaveSlotControl::loadSlot(const std::string& key) {
    if (GameSession* play = GameSession::current()) play->loadGame(key);
    if (SaveSlotHost* host = SaveSlotHost::current()) host->slotLoaded(slotIndex);
}

}  // namespace Zarnel
