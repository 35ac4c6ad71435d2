#pragma once
// One slot button of the save panel or of the load panel. Its position among
// its siblings gives the slot number (1 for the first), so the n-th button of
// both panels uses the same key "slot<n>". The label shows the stored game's
// mode, score and, when the record has them, its time and date; an empty
// slot keeps the scene's label ("empty slot"). On the save panel a press
// saves at once into an empty slot and asks first otherwise; on the load
// panel a press asks first and an empty slot cannot be pressed.
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/persistence/SaveRecord.h"

namespace Zarnel {

class SaveSlotControl : public engine::Component {
public:
    const char* typeName() const override { return "SaveSlotControl"; }

    bool isLoad = false;
    engine::RectTransform* rect = nullptr;
    engine::Button* btn = nullptr;
    engine::Text* txt = nullptr;
    static constexpr const char* KEY_SAVE_SLOT = "slot";
    int slotIndex = -1;
    std::string keySave;

    ~SaveSlotControl() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;

    void init();
    // Rebuilds the label from the stored record and, on the load panel, whether it can be pressed.
    void load();
    void onClick();
    void callback(bool isYes);
    void saveSlot(const std::string& key);
    void loadSlot(const std::string& key);

    // The label of a stored record (long form when it has time and date fields);
    // the text of "slot_damaged" for a record that cannot be read. Text of the
    // record is shown as it stands, never as rich-text tags.
    static std::string labelOf(const std::string& record);
    static std::string labelOf(const SaveRecordData& record);
    static std::string damagedLabel();
    static constexpr const char* TEXT_DAMAGED = "slot_damaged";
    // Whether a label still reads as an empty slot: the scene's text or its translation.
    static bool isEmptyLabel(const std::string& label);
    // The question before the stored game of slot `slot` is overwritten (or loaded), in the
    // current language: which slot, and when it was saved when the record tells.
    static std::string questionOf(int slot, bool isLoad, const std::string& record);

private:
    void onSetLanguage();
    // The slot's record, or nothing (logged) when the stored value is no record.
    std::optional<SaveRecordData> storedRecord() const;
    bool subscribed_ = false;
};

}  // namespace Zarnel
