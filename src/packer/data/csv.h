#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varelon {

struct CsvRow {
    /// The line on which the row starts, from 1.
    int line = 1;
    std::vector<std::string> cells;
};

/// Reads comma-separated values as spreadsheets write them, and skips blank lines.
/// Throws `PackError` for a quote that is never closed.
std::vector<CsvRow> ParseCsv(std::string_view text);

} // namespace varelon
