#include "game/persistence/SaveRecord.h"

#include "engine/util/Log.h"

namespace Zarnel::SaveRecord {

std::string write(const SaveRecordData& data, const engine::LocalDateTime& now) {
    return writeSaveRecord(data, engine::format(now, "{0:hh:mm:ss tt}"),
                           engine::format(now, "yyyy/MM/dd"));
}

std::string write(const SaveRecordData& data) {
    return write(data, engine::localNow());
}

std::optional<SaveRecordData> parse(std::string_view text) {
    std::string why;
    std::optional<SaveRecordData> data = readSaveRecord(text, &why);
    if (!data) engine::log::error("SaveRecord: refused a malformed game record: " + why);
    return data;
}

}  // namespace Zarnel::SaveRecord
