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

// The cells, indexed [column][line], stored line by line as they were read:
// the memory follows the fields of the text, not its width times its lines
// (one long line among many short ones must not cost a full rectangle).
class CsvGrid {
public:
    class Column {
    public:
        Column(const CsvGrid& grid, size_t x) : grid_(&grid), x_(x) {}
        size_t size() const { return grid_->lineCount(); }
        const CsvCell& operator[](size_t y) const { return grid_->cell(x_, y); }
        const CsvCell& back() const { return (*this)[size() - 1]; }

        class iterator {
        public:
            iterator(const Column& c, size_t y) : column_(c), y_(y) {}
            const CsvCell& operator*() const { return column_[y_]; }
            iterator& operator++() {
                ++y_;
                return *this;
            }
            bool operator!=(const iterator& o) const { return y_ != o.y_; }

        private:
            const Column& column_;
            size_t y_;
        };
        iterator begin() const { return {*this, 0}; }
        iterator end() const { return {*this, size()}; }

    private:
        const CsvGrid* grid_;
        size_t x_;
    };

    class iterator {
    public:
        iterator(const CsvGrid& g, size_t x) : grid_(g), x_(x) {}
        Column operator*() const { return grid_[x_]; }
        iterator& operator++() {
            ++x_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return x_ != o.x_; }

    private:
        const CsvGrid& grid_;
        size_t x_;
    };

    // W + 1 columns: one absent column after the widest line.
    size_t size() const { return width_ + 1; }
    // N + 1 lines: one absent line after the last.
    size_t lineCount() const { return lines_.size() + 1; }
    Column operator[](size_t x) const { return {*this, x}; }
    Column back() const { return (*this)[size() - 1]; }
    iterator begin() const { return {*this, 0}; }
    iterator end() const { return {*this, size()}; }
    const CsvCell& cell(size_t x, size_t y) const;

private:
    friend class CSVReader;
    std::vector<std::vector<CsvCell>> lines_;
    size_t width_ = 0;
};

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
