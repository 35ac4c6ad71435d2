#pragma once
// Splits the text table's file into cells. Despite the name the separator is
// the tab: commas mean nothing. A field may be quoted to hold tabs and
// carriage returns; a doubled double quote stands for one double quote.
// A line feed ends a line; a carriage return before it stays in the line and
// only adds an empty last field, so files with CRLF endings read the same.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarnel {

// A cell of the grid; absent where no field fills it.
using CsvCell = std::optional<std::string>;
// Indexed [column][line].
using CsvGrid = std::vector<std::vector<CsvCell>>;

class CSVReader {
public:
    // The fields of one line, quotes of a quoted field removed but doubled
    // quotes left doubled. A tab at the very end adds no empty field; a
    // carriage return or line feed does.
    static std::vector<std::string> SplitCsvLine(std::string_view line);

    // The whole text: one grid line per line-feed-separated line (empty lines
    // count), one column per field. The grid has one absent column after the
    // widest line and one absent line after the last; every pair of double
    // quotes in a cell is reduced to one.
    static CsvGrid SplitCsvGrid(std::string_view text);
};

}  // namespace Zarnel
