/*
 * Gathers rows in memory and turns them into text only when asked, so each write covers all rows
 * appended so far.
 */
#include "core/text/csv_writer.h"

#include "core/text/csv.h"
#include "platform/library/disk/files.h"
#include "platform/library/text/strings.h"

#include <algorithm>

namespace varelon {
namespace {

std::string Quoted(const std::string& cell) {
    if (cell.find('"') != std::string::npos) return R"(""")" + cell + R"(""")";
    if (cell.find_first_of(",\n") != std::string::npos) return '"' + cell + '"';
    return cell;
}

} // namespace

CSVWriter::CSVWriter(const CSV& table) {
    // Splits the original text instead of asking the table for its values, which lack the header
    // line and the first column's cells.
    for (const std::string& line : Split(table.BaseText(), '\n')) {
        AppendRowData(CSV::SplitCSVLine(line));
    }
}

void CSVWriter::AppendRowData(std::vector<std::string> cells) {
    csvData.push_back(std::move(cells));
}

void CSVWriter::AppendBlankRow() {
    AppendRowData({""});
}

std::string CSVWriter::WriteToString() const {
    // Found before any row is written, because a later row may be the widest.
    std::size_t width = 0;
    for (const auto& row : csvData) {
        width = std::max(width, row.size());
    }

    std::string text;
    for (const auto& row : csvData) {
        // Starts as empty cells, so a short row is padded: "a" at width 3 becomes "a,,".
        std::vector<std::string> cells(width);
        std::ranges::transform(row, cells.begin(), Quoted);
        text += Join(cells, ",") + '\n';
    }
    return text;
}

void CSVWriter::WriteToFile(const std::filesystem::path& path) const {
    WriteFileAtomically(path, WriteToString());
}

} // namespace varelon
