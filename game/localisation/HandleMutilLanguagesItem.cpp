/*
 * Keeps a label's text in step with the current language. start() subscribes and writes once, and
 * from then on each language change comes back through onSetLanguage() to setLanguage(), even
 * though the component is switched off.
 */
#include "game/localisation/HandleMutilLanguagesItem.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/localisation/Languages.h"
#include "game/localisation/NumberFormat.h"
#include "game/localisation/ResourceManager.h"

namespace Zarnel {

HandleMutilLanguagesItem::~HandleMutilLanguagesItem() {
    // Also when the object goes without its destroy step (the engine shutting down).
    unsubscribe();
}

void HandleMutilLanguagesItem::start() {
    Languages::subscribe<&HandleMutilLanguagesItem::onSetLanguage>(this);
    subscribed_ = true;
    setLanguage();
    setEnabled(false);
}

void HandleMutilLanguagesItem::onDestroy() {
    unsubscribe();
}

// Reached from both onDestroy() and the destructor; the flag makes the second call do nothing. The
// subscription holds a bare pointer to this label, so it must not outlive it.
void HandleMutilLanguagesItem::unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    Languages::unsubscribe<&HandleMutilLanguagesItem::onSetLanguage>(this);
}

void HandleMutilLanguagesItem::setLanguage() {
    if (!txt) txt = gameObject().getComponent<engine::Text>();
    std::string shown = ResourceManager::getText(textName);
    // Without numbers the text skips formatting and is shown exactly as the table gives it.
    if (!numbers.empty()) {
        std::vector<std::string> grouped;
        for (const int64_t n : numbers) grouped.push_back(groupedNumber(n));
        shown = formatComposite(shown, grouped);
    }
    if (txt) txt->setText(shown);
    if (txtMesh) txtMesh->setText(shown);
}

void HandleMutilLanguagesItem::onSetLanguage() {
    setLanguage();
}

void HandleMutilLanguagesItem::setName(const std::string& key) {
    textName = key;
    setLanguage();
}

}  // namespace Zarnel
