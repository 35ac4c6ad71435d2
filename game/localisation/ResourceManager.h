#pragma once
// The scene component that owns the text table. Creating it loads the table
// file "GameText.tsv" from the engine's resources (the text resource "GameText")
// and makes it the one every static lookup reads; the most recently created
// manager wins, so loading a scene with a new manager reloads the table.
// The current language and its subscribers (Languages) are not touched by a
// reload, except that a language the table lacks is set back to "English"
// without notifying anyone.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "game/localisation/TextTable.h"
#include "game/shell/InstanceSlot.h"

namespace Zarnel {

class ResourceManager : public engine::Component {
public:
    ~ResourceManager() override;
    const char* typeName() const override { return "ResourceManager"; }

    static constexpr const char* TEXT_RESOURCE = "GameText";
    static constexpr const char* TEXT_FILE = "GameText.tsv";

    static inline InstanceSlot<ResourceManager> instance;
    // Base URL of a content server; nothing reads it yet.
    static inline std::string urlCDN = "";

    // TextDic and LangDic; filled once by loadText.
    TextTable table;

    void awake() override;
    void onDestroy() override;

    // The text of `id` in the current language, or `id` itself when the table
    // lacks it (also when no manager exists). Never allocates for an id the
    // table has; the reference stays valid until the table is reloaded.
    static const std::string& getText(std::string_view id);

    // getText(id) with "{0}" replaced by the first argument, "{1}" by the
    // second, and so on. Arguments are strings or numbers.
    template <class... Args>
    static std::string getTextWithPara(std::string_view id, const Args&... args) {
        return formatComposite(getText(id), {toArgText(args)...});
    }

    // Reads the table file from the resources into this manager's table.
    void loadText();

private:
    static int getIndexCurLang();

    static std::string toArgText(const std::string& s) { return s; }
    static std::string toArgText(std::string_view s) { return std::string(s); }
    static std::string toArgText(const char* s) { return s; }
    template <class T>
    requires std::is_arithmetic_v<T>
    static std::string toArgText(T value) { return std::to_string(value); }
};

}  // namespace Zarnel
