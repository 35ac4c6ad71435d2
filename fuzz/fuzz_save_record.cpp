// The game record reader: whatever the text, it answers a record or a
// refusal, and a record it accepts is written back as the same game.
#include <cstdlib>

#include "fuzz/FuzzTarget.h"
#include "game/rules/SaveRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    auto record = Zarnel::readSaveRecord(fuzz::text(data, size), &why);
    if (!record) return 0;
    const std::string again = Zarnel::writeSaveRecord(*record, record->time, record->date);
    auto reread = Zarnel::readSaveRecord(again);
    if (!reread || reread->tableMaxtrix != record->tableMaxtrix ||
        reread->smallGems != record->smallGems || reread->scoreTotal != record->scoreTotal ||
        reread->curGameMode != record->curGameMode)
        std::abort();
    return 0;
}
