/*
 * Sentences gather in one list for the whole program and leave it as a single announcement, while
 * the name helpers build localised words from table ids.
 */
#include "game/localisation/Speech.h"

#include <vector>

#include "engine/scene/Engine.h"
#include "game/localisation/ResourceManager.h"
#include "game/rules/Board.h"

namespace Zarnel {

namespace {
// The sentences of this frame; a handful at most (a move, its line, a dialog it opened).
std::vector<std::string> g_pending;
constexpr size_t MAX_PENDING = 8;
}  // namespace

void Speech::say(const std::string& sentence) {
    if (sentence.empty() || !engine::Engine::exists() || !engine::Engine::current().accessibility())
        return;
    // Once eight sentences wait, later ones of the frame are dropped and the earliest are kept.
    if (g_pending.size() < MAX_PENDING) g_pending.push_back(sentence);
}

void Speech::flush() {
    if (g_pending.empty()) return;
    std::string line;
    for (const std::string& s : g_pending) {
        // "Gem moved", "Line!" and "New gems" become "Gem moved. Line! New gems".
        if (!line.empty()) line += (line.back() == '.' || line.back() == '!') ? " " : ". ";
        line += s;
    }
    // Emptied before the service is looked up, so without one the sentences are dropped, not
    // announced late.
    g_pending.clear();
    if (engine::Engine::exists())
        if (engine::Accessibility* access = engine::Engine::current().accessibility())
            access->announce(line);
}

std::string Speech::cellName(int index) {
    // Rows and columns count from 0 inside and from 1 when spoken.
    return ResourceManager::getTextWithPara("Access_CellName", rowOf(index) + 1,
                                            columnOf(index) + 1);
}

std::string Speech::gemName(int type, bool colourOnly) {
    const std::string colour = ResourceManager::getText("Colour_" + std::to_string(type));
    return colourOnly ? colour : ResourceManager::getTextWithPara("Access_Gem", colour);
}

std::string Speech::symbolName(int type) {
    return ResourceManager::getText("Symbol_" + std::to_string(type));
}

}  // namespace Zarnel
