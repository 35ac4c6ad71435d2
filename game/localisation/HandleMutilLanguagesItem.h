#pragma once
// A fixed label that follows the language: placed beside a text element, it
// shows the text of one text id in the current language and writes it again
// on every language change until it is destroyed. Its first step (when first
// active and enabled) subscribes, writes the text and switches the component
// off; the subscription stays. A label switched off before that step never
// subscribes and never writes (save-slot captions rely on this). A text with
// numbers in it ("Score {0} points ...") gets them in `numbers`, written as the
// language groups them ("1,000", "1 000").
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Zarnel {

class HandleMutilLanguagesItem : public engine::Component {
public:
    const char* typeName() const override { return "HandleMutilLanguagesItem"; }

    engine::Text* txtMesh = nullptr;
    engine::Text* txt = nullptr;
    std::string textName;
    std::vector<int64_t> numbers;

    ~HandleMutilLanguagesItem() override;
    void start() override;
    void onDestroy() override;

    void setLanguage();
    void onSetLanguage();
    void setName(const std::string& key);

private:
    void unsubscribe();
    bool subscribed_ = false;
};

}  // namespace Zarnel
