#pragma once
// The table of translations: for every text id, one text per language. It is
// built once from the tab-separated text of the table file (see CSVReader)
// and read only afterwards.
//
// File layout: line 0 is the header, whose fields 1, 2, ... name the languages;
// every line, the header included, is an entry "id TAB text TAB text ...".
// Lines with an empty id are skipped. "/n" in a text is a line break.
//
// A malformed file is reported with one error line per fault, naming the file
// and the (1-based) line, and the sound part is loaded:
//   - gaps among the language names (an empty or repeated name before the last
//     language): the column is skipped, the other languages keep their columns;
//   - no "English" column: reported; lookups then use the first language;
//   - a repeated id: the first entry wins;
//   - an entry with fewer cells than languages: the missing texts are the
//     entry's English text (or its id, if even that is missing), which reads
//     better on a button than an empty label.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Zarnel {

// Lets the maps be searched with a string_view, without making a string.
struct TextIdHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class TextTable {
public:
    static constexpr const char* ENGLISH = "English";
    // More language columns than this are reported and skipped.
    static constexpr size_t kMaxLanguages = 64;

    // Text id -> its texts, indexed by language index.
    std::unordered_map<std::string, std::vector<std::string>, TextIdHash, std::equal_to<>> TextDic;
    // Language name -> language index (0-based, in column order).
    std::unordered_map<std::string, int, TextIdHash, std::equal_to<>> LangDic;

    // Replaces the table with the one in `text`; `fileName` names it in error lines.
    void load(std::string_view text, std::string_view fileName);

    int languageCount() const { return int(LangDic.size()); }
    // The index of a language, or -1 when the table has no such column.
    int languageIndex(std::string_view name) const;
    // The index lookups use for `name`: its own column, else English, else the
    // first language; -1 only for a table without languages.
    int resolveLanguage(std::string_view name) const;
    // The text of `id` in language `lang`, or null when either is unknown.
    const std::string* find(std::string_view id, int lang) const;

private:
    int englishIndex_ = -1;
};

// Composite formatting: "{0}" is replaced by args[0], "{1}" by args[1] and so
// on; "{{" and "}}" are literal braces. A placeholder without a matching
// argument, or one that is not a plain number, is left as written.
std::string formatComposite(std::string_view format, const std::vector<std::string>& args);

}  // namespace Zarnel
