// The texts as the packer reads them: comma-separated values as spreadsheets write them. A row of cells
// written back, every cell quoted, reads as the same cells; an unclosed quote throws the packer's error.

#include "fuzz_backend.h"
#include "packer/data/csv.h"
#include "packer/pack_error.h"

#include <cstdio>

namespace {

std::string Quoted(const std::vector<varelon::CsvRow>& rows) {
    std::string text;
    for (const varelon::CsvRow& row : rows) {
        for (std::size_t at = 0; at < row.cells.size(); ++at) {
            if (at > 0) text += ',';
            text += '"';
            for (const char c : row.cells[at])
                text += c == '"' ? std::string("\"\"") : std::string(1, c);
            text += '"';
        }
        text += '\n';
    }
    return text;
}

std::vector<std::vector<std::string>> CellsOf(const std::vector<varelon::CsvRow>& rows) {
    std::vector<std::vector<std::string>> cells;
    for (const varelon::CsvRow& row : rows)
        cells.push_back(row.cells);
    return cells;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varelon;
    std::vector<CsvRow> rows;
    try {
        rows = ParseCsv(fuzz::AsText(data, size));
    } catch (const PackError&) {
        return 0;
    }
    int line = 0;
    for (const CsvRow& row : rows) {
        if (row.cells.empty() || row.line <= line) {
            std::fprintf(stderr, "A row has no cells, or starts before the one above it.\n");
            std::abort();
        }
        line = row.line;
    }
    if (CellsOf(ParseCsv(Quoted(rows))) != CellsOf(rows)) {
        std::fprintf(stderr, "The rows written back read as other cells.\n");
        std::abort();
    }
    return 0;
}
