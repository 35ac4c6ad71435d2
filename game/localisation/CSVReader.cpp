#include "game/localisation/CSVReader.h"

#include <algorithm>

namespace Zarnel {

namespace {

bool isBreak(char c) {
    return c == '\t' || c == '\r' || c == '\n';
}

// A quoted field starting at `open` (a double quote): one or more items, each
// a character other than a double quote or a pair of double quotes, then the
// closing quote. Returns the position of the closing quote, or npos.
// The items are read greedily; when the text ends before a closing quote,
// the last pair read is taken apart instead: its first quote closes the field.
size_t findClosingQuote(std::string_view line, size_t open) {
    size_t p = open + 1;
    size_t items = 0;
    size_t lastPair = std::string_view::npos;  // position of the last pair after one item or more
    while (p < line.size()) {
        if (line[p] != '"') {
            ++p;
        } else if (p + 1 < line.size() && line[p + 1] == '"') {
            if (items > 0) lastPair = p;
            p += 2;
        } else {
            return items > 0 ? p : std::string_view::npos;
        }
        ++items;
    }
    return lastPair;
}

std::string reduceQuotes(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        out.push_back(field[i]);
        if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
    }
    return out;
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    size_t p = 0;
    while (p < line.size()) {
        const char c = line[p];
        if (isBreak(c)) {
            // An empty field; a tab is stepped over, a carriage return or
            // line feed only moves the scan one character on.
            fields.emplace_back();
            ++p;
            continue;
        }
        if (c == '"') {
            const size_t close = findClosingQuote(line, p);
            if (close != std::string_view::npos) {
                fields.emplace_back(line.substr(p + 1, close - p - 1));
                p = close + 1;
                if (p < line.size() && line[p] == '\t') ++p;
                continue;
            }
        }
        size_t end = p;
        while (end < line.size() && !isBreak(line[end])) ++end;
        fields.emplace_back(line.substr(p, end - p));
        p = end;
        if (p < line.size() && line[p] == '\t') ++p;
    }
    return fields;
}

CsvGrid CSVReader::SplitCsvGrid(std::string_view text) {
    std::vector<std::vector<std::string>> lines;
    size_t start = 0;
    while (true) {
        const size_t lf = text.find('\n', start);
        const size_t end = lf == std::string_view::npos ? text.size() : lf;
        lines.push_back(SplitCsvLine(text.substr(start, end - start)));
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }

    size_t width = 0;
    for (const auto& fields : lines) width = std::max(width, fields.size());

    CsvGrid grid(width + 1, std::vector<CsvCell>(lines.size() + 1));
    for (size_t y = 0; y < lines.size(); ++y)
        for (size_t x = 0; x < lines[y].size(); ++x) grid[x][y] = reduceQuotes(lines[y][x]);
    return grid;
}

}  // namespace Zarnel
