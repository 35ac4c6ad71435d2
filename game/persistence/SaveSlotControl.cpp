/*
 * Runs one save slot: it shows the stored record as a label and saves or loads the game on a
 * click. init derives the slot's key, load turns the record into the label, and onClick either
 * saves at once into a slot labelled empty or asks through the SaveSlotHost. The answer comes back
 * to callback, which goes on to loadSlot or saveSlot depending on isLoad. Those two leave the work
 * to the current GameSession and tell the host only when it succeeded.
 */
#include "game/persistence/SaveSlotControl.h"

#include <optional>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"
#include "game/localisation/HandleMutilLanguagesItem.h"
#include "game/localisation/Languages.h"
#include "game/localisation/ModeNames.h"
#include "game/localisation/NumberFormat.h"
#include "game/localisation/ResourceManager.h"
#include "game/persistence/RefusedRecords.h"
#include "game/persistence/SaveRecord.h"
#include "game/persistence/SaveSlotHost.h"
#include "game/shell/GameSession.h"

namespace Zarnel {

SaveSlotControl::~SaveSlotControl() {
    // onDestroy clears the flag, so the subscription is not given up twice when both run.
    if (subscribed_) Languages::unsubscribe<&SaveSlotControl::onSetLanguage>(this);
}

void SaveSlotControl::start() {
    init();
    // A loading slot is read in onEnable instead, each time it is enabled, so it picks up records
    // saved meanwhile.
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
    // A slot without a record is left with the caption label's own text.
    if (!keySave.empty() && engine::prefs().hasKey(keySave)) load();
}

void SaveSlotControl::init() {
    // The place among the siblings decides the record: index 0 is slot 1. Reordering the slots in
    // the scene therefore points them at other records.
    slotIndex = (rect ? rect->gameObject().siblingIndex() : gameObject().siblingIndex()) + 1;
    keySave = KEY_SAVE_SLOT + std::to_string(slotIndex);
}

void SaveSlotControl::load() {
    // onEnable may get here before start has run init.
    if (keySave.empty()) init();
    auto& prefs = engine::prefs();
    if (!prefs.hasKey(keySave)) {
        // onClick saves when the label reads empty, so a loading slot without a record has its
        // button switched off.
        if (isLoad && btn) btn->setInteractable(false);
        return;
    }
    if (txt)
        if (auto* label = txt->gameObject().getComponent<HandleMutilLanguagesItem>())
            label->setEnabled(false);
    std::optional<SaveRecordData> record = storedRecord();
    if (txt) txt->setText(record ? labelOf(*record) : damagedLabel());
    // A damaged record cannot be loaded; saving over it keeps a copy first.
    if (isLoad && btn) btn->setInteractable(record.has_value());
}

std::optional<SaveRecordData> SaveSlotControl::storedRecord() const {
    auto& prefs = engine::prefs();
    // The kind is checked first because the key may hold a number, which is no record to parse.
    if (engine::kindOf(prefs, keySave) != engine::PrefKind::String) {
        engine::log::error("SaveSlotControl: " + keySave + " does not hold a game record");
        return std::nullopt;
    }
    return SaveRecord::parse(prefs.getString(keySave));
}

// The label is rich text, so texts put into it are escaped and only the tags written here take
// effect.
std::string SaveSlotControl::labelOf(const SaveRecordData& record) {
    std::string label = "<size=80><b>" +
                        engine::escapeRichText(modeDisplayName(record.curGameMode)) + ": " +
                        groupedNumber(record.scoreTotal) + "</b></size>";
    if (!record.hasTimeAndDate) return label;
    // The stamp in the language's own format; a stamp this game did not write is stored text,
    // shown as it stands (never as tags).
    if (std::optional<engine::LocalDateTime> saved = SaveRecord::stampOf(record))
        return label + "\n\n<i>" +
               engine::escapeRichText(
                   engine::format(*saved, ResourceManager::getText("Slot_DateFormat"))) +
               "</i>";
    return label + "\n\n<i>" + engine::escapeRichText(record.time) + "\n" +
           engine::escapeRichText(record.date) + "</i>";
}

std::string SaveSlotControl::labelOf(const std::string& record) {
    std::optional<SaveRecordData> data = SaveRecord::parse(record);
    return data ? labelOf(*data) : damagedLabel();
}

std::string SaveSlotControl::damagedLabel() {
    return "<size=80><b>" + engine::escapeRichText(ResourceManager::getText(TEXT_DAMAGED)) +
           "</b></size>";
}

std::string SaveSlotControl::questionOf(int slot, bool isLoad, const std::string& record) {
    std::optional<engine::LocalDateTime> saved;
    if (std::optional<SaveRecordData> data = readSaveRecord(record))
        saved = SaveRecord::stampOf(*data);
    // An unreadable record, or one without a usable stamp, gets the question without a date.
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
    // The shown text decides here, not the store, so whatever writes an empty slot's caption must
    // match isEmptyLabel.
    if (txt && isEmptyLabel(txt->text())) {
        saveSlot(keySave);
        return;
    }
    if (SaveSlotHost* host = SaveSlotHost::current())
        host->askAboutSlot(questionOf(slotIndex, isLoad, engine::prefs().getString(keySave, "")),
                           [this, alive = std::weak_ptr<int>(aliveToken())](bool yes) {
                               // The answer may come after this slot is gone; `this` is touched
                               // only while the token is still alive.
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
    GameSession* play = GameSession::current();
    if (!play) return;
    auto& prefs = engine::prefs();
    // A record this slot refuses is the only copy of that game: keep it first.
    if (prefs.hasKey(key) && (engine::kindOf(prefs, key) != engine::PrefKind::String ||
                              !readSaveRecord(prefs.getString(key))))
        keepAside(prefs, key);
    // What the slot holds on disk now, put back if this save does not get there.
    const engine::PrefKind kind = engine::kindOf(prefs, key);
    // Both forms are read whatever the kind is; only the one matching `kind` is put back.
    const int oldInt = prefs.getInt(key);
    const std::string oldText = prefs.getString(key);
    if (!play->saveGame(key)) {
        // A slot that held nothing must end without a key again, or load would treat it as filled.
        if (kind == engine::PrefKind::Missing) prefs.deleteKey(key);
        if (kind == engine::PrefKind::Int) prefs.setInt(key, oldInt);
        if (kind == engine::PrefKind::String) prefs.setString(key, oldText);
        engine::log::error("SaveSlotControl: slot " + std::to_string(slotIndex) +
                           " was not written and keeps what it held");
        return;
    }
    // Reads the slot back so that its label shows the new record before the host hears of it.
    load();
    if (SaveSlotHost* host = SaveSlotHost::current()) host->slotSaved(slotIndex);
}

void SaveSlotControl::loadSlot(const std::string& key) {
    GameSession* play = GameSession::current();
    if (!play) return;
    if (!play->loadGame(key)) {
        // The record was refused (the log says why): the menu stays and the game with it.
        engine::log::error("SaveSlotControl: slot " + std::to_string(slotIndex) +
                           " could not be loaded");
        return;
    }
    // Reached only after the session has taken the record, so the host never reacts to a refused
    // one.
    if (SaveSlotHost* host = SaveSlotHost::current()) host->slotLoaded(slotIndex);
}

}  // namespace Zarnel
