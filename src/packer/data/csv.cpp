/*
 * Splits comma-separated text into rows of cells by consuming a view from its front. ParseCsv asks
 * CsvReader for rows until the text is used up, and ReadRow asks for cells. The line count
 * advances with each newline passed, inside quotes or out.
 */
#include "packer/data/csv.h"

#include "packer/pack_error.h"
#include "platform/library/text/utf8.h"

namespace varelon {
namespace {

class CsvReader {
public:
    explicit CsvReader(std::string_view text) : rest(WithoutByteOrderMark(text)) {}

    bool AtEnd() const {
        return rest.empty();
    }

    CsvRow ReadRow() {
        CsvRow row{line};
        do {
            // Even a blank line yields one cell, which ParseCsv relies on when it calls front().
            // The row "a," has two cells, the second empty.
            row.cells.push_back(ReadCell());
        } while (Skip(","));

        if (Skip("\n")) ++line;
        return row;
    }

private:
    bool Skip(std::string_view text) {
        if (!rest.starts_with(text)) return false;
        rest.remove_prefix(text.size());
        return true;
    }

    void MoveCharacterTo(std::string& cell) {
        if (rest.front() == '\n') ++line;
        if (rest.front() != '\r') cell += rest.front();
        rest.remove_prefix(1);
    }

    std::string ReadCell() {
        std::string cell = Skip("\"") ? ReadQuoted() : "";
        while (!AtEnd() && rest.front() != ',' && rest.front() != '\n') {
            MoveCharacterTo(cell);
        }
        return cell;
    }

    std::string ReadQuoted() {
        const int firstLine = line;
        std::string cell;
        while (!AtEnd()) {
            // A doubled quote loses its first mark here and keeps its second below, so "a""b"
            // reads as a"b.
            const bool closes = Skip("\"") && !rest.starts_with('"');
            if (closes) return cell;
            MoveCharacterTo(cell);
        }
        throw PackError("line {} opens a quote that is never closed", firstLine);
    }

    std::string_view rest;
    int line = 1;
};

} // namespace

std::vector<CsvRow> ParseCsv(std::string_view text) {
    std::vector<CsvRow> rows;
    for (CsvReader reader(text); !reader.AtEnd();) {
        CsvRow row = reader.ReadRow();
        if (row.cells.size() > 1 || !row.cells.front().empty()) rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace varelon
