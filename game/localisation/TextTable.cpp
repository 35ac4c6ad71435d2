/*
 * Turns the tab-separated text into one vector of texts per id and answers lookups from it. load
 * first settles from the header line which columns are languages, then fills every id's vector in
 * that same order, so an index from LangDic fits each entry. A lookup takes two steps:
 * resolveLanguage turns a name into an index, and find uses that index with an id. formatComposite
 * needs no table and fills arguments into a text already looked up.
 */
#include "game/localisation/TextTable.h"

#include <string>

#include "engine/util/Log.h"
#include "game/localisation/CSVReader.h"

namespace Zarnel {

namespace {

std::string withLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the pair is replaced: "a/nb" becomes a, line break, b, while a slash before another
        // character or at the end is copied.
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

void append(std::string& out, std::string_view text) {
    out += text;
}
void append(std::string& out, size_t number) {
    out += std::to_string(number);
}

// The pieces one after another, numbers in decimal. (A formatting library
// for these few messages would be most of the code the browser downloads
// for the text table.)
template <class... Piece>
std::string cat(const Piece&... pieces) {
    std::string out;
    (append(out, pieces), ...);
    return out;
}

// line counts from 0, as the grid does; the message shows it from 1.
void reportAt(std::string_view fileName, size_t line, const std::string& what) {
    engine::log::error(cat(fileName, ":", line + 1, ": ", what));
}

}  // namespace

void TextTable::load(std::string_view text, std::string_view fileName) {
    TextDic.clear();
    LangDic.clear();
    englishIndex_ = -1;

    const CsvGrid grid = CSVReader::SplitCsvGrid(text);
    const size_t width = grid.size() - 1;       // W: the last column is always absent
    const size_t lines = grid.lineCount() - 1;  // N: the last line is always absent

    // Languages, in column order. columns[k] is the column of language k.
    std::vector<size_t> columns;
    // Column of the last language name, so that unnamed columns after it are not reported as gaps.
    // A header of id, English, empty, French, empty gives 3, and only the column at index 2 is a
    // fault.
    size_t lastNamed = 0;
    for (size_t i = 1; i < width; ++i) {
        const CsvCell& name = grid[i][0];
        if (name && !name->empty()) lastNamed = i;
    }
    // The line says what the first few faults are and how many there are in all.
    std::string gaps;
    size_t faults = 0;
    auto fault = [&](const std::string& what) {
        if (++faults <= 3) gaps += (gaps.empty() ? "" : "; ") + what;
    };
    for (size_t i = 1; i <= lastNamed; ++i) {
        const CsvCell& name = grid[i][0];
        if (!name || name->empty()) {
            fault(cat("column ", i + 1, " has no language name"));
            continue;
        }
        if (LangDic.contains(*name)) {
            fault(cat("column ", i + 1, " repeats the language \"", *name, "\""));
            continue;
        }
        // Every entry holds a text per language: a bound keeps a damaged
        // header from costing memory in proportion to its width squared.
        if (columns.size() == kMaxLanguages) {
            fault(cat("column ", i + 1, " is beyond the ", kMaxLanguages,
                      " languages a table may have"));
            continue;
        }
        // The size is taken before the push, so LangDic's value k and columns[k] belong together.
        // With a gap at column 2, English gets index 0 from column 1 and French index 1 from
        // column 3.
        LangDic.emplace(*name, int(columns.size()));
        columns.push_back(i);
    }
    if (faults > 3) gaps += cat("; ", faults, " faults in all");
    if (!gaps.empty()) reportAt(fileName, 0, gaps + " (those columns are skipped)");

    const int english = languageIndex(ENGLISH);
    englishIndex_ = english;
    if (english < 0) reportAt(fileName, 0, "no \"English\" column");

    const size_t count = columns.size();
    for (size_t y = 0; y < lines; ++y) {
        const CsvCell& id = grid[0][y];
        if (!id || id->empty()) continue;
        if (TextDic.contains(*id)) {
            reportAt(fileName, y, cat("repeated id \"", *id, "\"; the first entry is kept"));
            continue;
        }

        std::vector<std::string> texts(count);
        std::vector<bool> present(count, false);
        size_t missing = 0;
        for (size_t k = 0; k < count; ++k) {
            const CsvCell& cell = grid[columns[k]][y];
            // A cell that exists but is empty counts as present and stays empty; only absent cells
            // get a fallback below.
            if (cell) {
                texts[k] = withLineBreaks(*cell);
                present[k] = true;
            } else {
                ++missing;
            }
        }
        if (missing > 0) {
            // The sign test must come first, since english is -1 without that column. If the
            // entry's English cell is itself absent, all its gaps show the id.
            const bool hasEnglish = english >= 0 && present[english];
            for (size_t k = 0; k < count; ++k)
                if (!present[k]) texts[k] = hasEnglish ? texts[english] : *id;
            reportAt(
                fileName, y,
                cat("entry \"", *id, "\" has ", count - missing, " of ", count,
                    " texts; the missing ones show ", hasEnglish ? "the English text" : "the id"));
        }
        TextDic.emplace(*id, std::move(texts));
    }
}

int TextTable::languageIndex(std::string_view name) const {
    auto it = LangDic.find(name);
    return it == LangDic.end() ? -1 : it->second;
}

// The -1 of a table without languages can go straight to find, which answers it with null.
int TextTable::resolveLanguage(std::string_view name) const {
    const int own = languageIndex(name);
    if (own >= 0) return own;
    if (englishIndex_ >= 0) return englishIndex_;
    return LangDic.empty() ? -1 : 0;
}

const std::string* TextTable::find(std::string_view id, int lang) const {
    auto it = TextDic.find(id);
    if (it == TextDic.end() || lang < 0 || lang >= int(it->second.size())) return nullptr;
    // Points into TextDic's own storage, so the pointer is valid only until load clears the table.
    return &it->second[lang];
}

// Works in one pass from left to right and never scans an inserted argument again, so an argument
// that contains "{0}" appears as it is.
std::string formatComposite(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Tested before placeholders, so "{{0}}" gives the literal "{0}" and not an argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out.push_back(c);
            i += 2;
            continue;
        }
        if (c == '{') {
            const size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                size_t index = 0;
                bool number = true;
                for (size_t j = i + 1; j < close; ++j) {
                    if (format[j] < '0' || format[j] > '9') {
                        number = false;
                        break;
                    }
                    index = index * 10 + size_t(format[j] - '0');
                    if (index > args.size()) break;  // already out of range; keep it short
                }
                // Stopping early on a large index leaves number true, so the range test is what
                // rejects it: with two arguments "{999}" stops at 9 and stays as written.
                if (number && index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copies just this one character, so the rest of a rejected placeholder is still scanned:
        // "{a{0}" gives "{a" followed by the first argument.
        out.push_back(c);
        ++i;
    }
    return out;
}

}  // namespace Zarnel
