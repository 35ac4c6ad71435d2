#pragma once
// The page's text storage for the preference store: one localStorage entry.
// localStorage replaces an entry whole or refuses (quota, private mode), so a
// flush is all or nothing and survives a reload or a killed tab.
#include <memory>
#include <string>

#include "backends/web/JsonPrefStore.h"

namespace engine::web {

// The entry `key`; an unreadable text is set aside under `key` + ".broken".
std::unique_ptr<TextStorage> makeLocalStorage(const std::string& key);

}  // namespace engine::web
