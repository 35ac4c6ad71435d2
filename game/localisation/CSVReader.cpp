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

const CsvCell& CsvGrid::cell(size_t x, size_t y) const {
    static const CsvCell absent;
    if (y >= lines_.size() || x >= lines_[y].size()) return absent;
    return lines_[y][x];
}

CsvGrid CSVReader::SplitCsvGrid(std::string_view text) {
    CsvGrid grid;
    size_t start = 0;
    while (true) {
        const size_t lf = text.find('\n', start);
        const size_t end = lf == std::string_view::npos ? text.size() : lf;
        std::vector<CsvCell>& cells = grid.lines_.emplace_back();
        for (const std::string& field : SplitCsvLine(text.substr(start, end - start)))
            cells.emplace_back(reduceQuotes(field));
        grid.width_ = std::max(grid.width_, cells.size());
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return grid;
}

}  // namespace Zarnel
