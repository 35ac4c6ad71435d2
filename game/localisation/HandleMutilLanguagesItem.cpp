/*
 * Writes the translation of one text id into up to two text elements. start subscribes and does
 * the first write; later language changes come back through onSetLanguage. The subscription holds
 * a raw pointer to this object, so it must be taken back before the object goes.
 */
#include "game/localisation/HandleMutilLanguagesItem.h"

#include "engine/scene/GameObject.h"
#include "game/localisation/Languages.h"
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

void HandleMutilLanguagesItem::unsubscribe() {
    // onDestroy and the destructor may both come here; the flag makes the second call do nothing.
    if (!subscribed_) return;
    subscribed_ = false;
    Languages::unsubscribe<&HandleMutilLanguagesItem::onSetLanguage>(this);
}

void HandleMutilLanguagesItem::setLanguage() {
    // A txt assigned beforehand is kept; the component lookup runs only while it is null.
    if (!txt) txt = gameObject().getComponent<engine::Text>();
    if (txt) txt->setText(ResourceManager::getText(textName));
    if (txtMesh) txtMesh->setText(ResourceManager::getText(textName));
}

void HandleMutilLanguagesItem::onSetLanguage() {
    setLanguage();
}

void HandleMutilLanguagesItem::setName(const std::string& key) {
    textName = key;
    setLanguage();
}

}  // namespace Zarnel
