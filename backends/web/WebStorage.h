#pragma once
// The page's text storage for the preference store: localStorage entries.
// localStorage replaces an entry whole or refuses (quota, private mode), so a
// flush is all or nothing and survives a reload or a killed tab. While this
// tab is not the one that plays (another tab of the site holds the game), the
// page refuses every write here.
#include <memory>
#include <string>

#include "backends/common/JsonPrefStore.h"

namespace engine::web {

// The entry `key` for the store, `key` + "." + NAME for the texts beside it.
std::unique_ptr<TextStorage> makeLocalStorage(const std::string& key);

}  // namespace engine::web
