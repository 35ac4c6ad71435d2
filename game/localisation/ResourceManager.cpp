#include "game/localisation/ResourceManager.h"

#include <optional>
#include <unordered_set>

#include "engine/platform/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "game/localisation/Languages.h"
#include "game/shell/ShellText.h"

namespace Zarnel {

namespace {

// Ids the table lacks are answered with themselves. They are kept here so that
// the answer can be a reference like every other; the set only grows by ids
// that some screen asked for and the table does not have.
const std::string& missingId(std::string_view id) {
    static std::unordered_set<std::string, TextIdHash, std::equal_to<>> missing;
    auto it = missing.find(id);
    if (it == missing.end()) it = missing.emplace(id).first;
    return *it;
}

}  // namespace

ResourceManager::~ResourceManager() {
    instance.clear(this);
}

void ResourceManager::awake() {
    instance.set(*this);
    // The shell's widgets, which cannot see this class, look their texts up here too.
    shellTextLookup = &ResourceManager::getText;
    loadText();
    if (table.languageIndex(Languages::s_currentLang) < 0)
        Languages::s_currentLang = TextTable::ENGLISH;
}

void ResourceManager::onDestroy() {
    instance.clear(this);
}

void ResourceManager::loadText() {
    std::optional<std::string> text = engine::readTextResource(TEXT_FILE);
    if (!text) {
        engine::log::error(std::string(TEXT_FILE) + ": cannot be read from the assets");
        table = TextTable{};
        return;
    }
    table.load(*text, TEXT_FILE);
}

int ResourceManager::getIndexCurLang() {
    return instance->table.resolveLanguage(Languages::s_currentLang);
}

const std::string& ResourceManager::getText(std::string_view id) {
    ResourceManager* manager = instance.get();
    if (!manager) return missingId(id);
    const std::string* text = manager->table.find(id, getIndexCurLang());
    return text ? *text : missingId(id);
}

}  // namespace Zarnel
