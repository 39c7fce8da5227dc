/*
 * Prints the collected rows as a Markdown table in two passes, the first finding each column's
 * widest cell and the second padding to it.
 */
#include "figure_table.h"

#include <algorithm>
#include <array>

namespace {

constexpr size_t kColumns = 5;

// The order here must match the header row in print. The pointers are valid only as long as the
// row itself.
std::array<const std::string*, kColumns> cellsOf(const FigureTable::Row& row) {
    return {&row.figure, &row.value, &row.goal, &row.ratio, &row.met};
}

// Characters, not bytes: "µ" and "≤" take more than one byte each.
size_t displayWidth(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out: "≤ 1.15" is 8 bytes but
    // counts 6.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void FigureTable::print(std::ostream& out) const {
    // The header is a row like the others, so that it widens its columns too.
    std::vector<Row> all{{"figure", "value", "goal", "ratio", "met"}};
    all.insert(all.end(), rows_.begin(), rows_.end());
    std::array<size_t, kColumns> widths{};
    for (const Row& row : all) {
        const auto cells = cellsOf(row);
        for (size_t column = 0; column < kColumns; ++column) {
            widths[column] = std::max(widths[column], displayWidth(*cells[column]));
        }
    }
    for (size_t index = 0; index < all.size(); ++index) {
        const auto cells = cellsOf(all[index]);
        out << '|';
        for (size_t column = 0; column < kColumns; ++column) {
            out << ' ' << *cells[column] << std::string(widths[column] - displayWidth(*cells[column]), ' ') << " |";
        }
        out << '\n';
        if (index == 0) {
            out << '|';
            for (size_t width : widths) {
                // Two more dashes for the spaces around each cell.
                out << std::string(width + 2, '-') << '|';
            }
            out << '\n';
        }
    }
}
