#pragma once
// The game record of the preference store, stamped with the local clock and
// read with a log line for a refused record. The format itself is the rules
// model's (game/rules/SaveRecord.h).
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/DateTime.h"
#include "game/rules/SaveRecord.h"

namespace Zarnel::SaveRecord {

// The record of `data`, stamped with `now` ("hh:mm:ss tt" and "yyyy/MM/dd").
std::string write(const SaveRecordData& data, const engine::LocalDateTime& now);
// The record of `data`, stamped with the local clock.
std::string write(const SaveRecordData& data);
// The record in `text`, or nullopt and one error line in the log when it is malformed.
std::optional<SaveRecordData> parse(std::string_view text);
// The moment a record was written, read back from its time and date texts; nullopt for a record
// without them or with texts of another shape.
std::optional<engine::LocalDateTime> stampOf(const SaveRecordData& data);

}  // namespace Zarnel::SaveRecord
