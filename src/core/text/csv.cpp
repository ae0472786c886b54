/*
 * Parses comma-separated text into columns that map row keys to cells, and answers lookups from
 * them. Deserialize cuts the text into lines, SplitCSVLine cuts each line into cells, and StoreRow
 * files these under their headers. Tables with an identifier are copied into a list held for the
 * run, which the constructor consults before it parses anything.
 */
#include "core/text/csv.h"

#include "platform/library/log.h"
#include "platform/library/run_state.h"
#include "platform/library/text/strings.h"

#include <map>
#include <stdexcept>

namespace varelon {
namespace {

struct CSVTable : std::map<std::string, CSV> {};

std::vector<std::string> LinesOf(std::string_view text) {
    // "\r\n" has to go first: replacing the single "\r" before it would turn each line end into
    // two.
    auto lines = Split(ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\r", "\n"), '\n');
    // The line end that closes the text leaves one empty piece, which is not a row. Blank lines
    // further up stay.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

template <class Map>
std::vector<std::string> KeysOf(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, _] : map) {
        keys.push_back(key);
    }
    return keys;
}

/// Rewrites doubled quotes as escaped ones.
std::string PrepassString(std::string_view line) {
    // Three quotes in a row are an outer quote next to a doubled one, and `inside` tells which
    // comes first. So """a""" becomes "\"a\"", which SplitCSVLine reads as a cell holding "a" with
    // its quotes.
    std::string rewritten;
    bool inside = false;
    while (!line.empty()) {
        std::size_t taken = 1;
        // The last two characters are copied as they are, so a line that ends in "" keeps its
        // empty quoted cell.
        if (line.front() != '"' || line.size() < 3) {
            rewritten += line.front();
        } else if (line.starts_with(R"(""")")) {
            rewritten += inside ? R"(\"")" : R"("\")";
            inside = !inside;
            taken = 3;
        } else if (line.starts_with(R"("")")) {
            rewritten += R"(\")";
            taken = 2;
        } else {
            rewritten += '"';
            inside = !inside;
        }
        line.remove_prefix(taken);
    }
    return rewritten;
}

std::string Fix(std::string_view cell) {
    // "\n" and "\t" are replaced before the remaining backslashes are dropped, or only their
    // letters would be left.
    return std::string(Trim(ReplaceAll(ReplaceAll(ReplaceAll(cell, "\\n", "\n"), "\\t", "\t"), "\\", "")));
}

} // namespace

CSV::CSV(std::string text, const std::string& identifier) {
    auto& saved = RunState<CSVTable>();
    // An empty identifier is never saved, so a table without one always misses here and is parsed.
    if (saved.contains(identifier)) {
        Log::Info("Using saved table for ID: {}", identifier);
        *this = saved.at(identifier);
        return;
    }

    Init(std::move(text));
    // Reached only when Init did not throw, so a failed parse is not kept.
    if (!identifier.empty()) saved.emplace(identifier, *this);
}

void CSV::Init(std::string text) {
    baseText = std::move(text);
    Deserialize(baseText);
}

std::vector<std::string> CSV::GetKeys() const {
    return KeysOf(values);
}

const CSV::Column* CSV::GetDictionary(std::string_view header) const {
    return values.Find(header);
}

std::optional<std::vector<std::string>> CSV::GetRowKeys() const {
    for (const auto& [_, column] : values) {
        // StoreRow skips index 0, so the first column usually has no cells and the search moves
        // on.
        if (!column.empty()) return KeysOf(column);
    }
    return std::nullopt;
}

std::vector<std::string> CSV::GetRowData(std::string_view rowKey) const {
    std::vector<std::string> cells;
    for (const auto& [_, column] : values) {
        // Columns without the row leave no gap, so an index into the result need not match an
        // index into GetKeys.
        if (const std::string* cell = column.Find(rowKey)) cells.push_back(*cell);
    }
    return cells;
}

std::string CSV::ToString() const {
    std::string text = "Finished parsing CSV table.  Result: \n";
    for (const auto& [header, column] : values) {
        for (const auto& [rowKey, cell] : column) {
            text += fmt::format("{}: {} -> {}\n", header, rowKey, cell);
        }
    }
    return text;
}

std::vector<std::string> CSV::SplitCSVLine(std::string_view line) {
    // The scan below knows only backslash escapes, so doubled quotes are rewritten first.
    const std::string text = line.find(R"("")") == line.npos ? std::string(line) : PrepassString(line);

    std::vector<std::string> cells;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            // The escaped character is passed over, so it can neither end the cell nor open a
            // quote. Fix removes the backslash later.
            ++i;
        } else if (text[i] == '"' && !quoted) {
            quoted = true;
            ++start;
        } else if (text[i] == (quoted ? '"' : ',')) {
            cells.push_back(Fix(text.substr(start, i - start)));
            // A closing quote takes the comma after it along.
            if (std::exchange(quoted, false)) ++i;
            start = i + 1;
        }
    }
    // After a final comma, start equals the size and an empty last cell is added. After a final
    // closing quote it is one past the size, and nothing is added.
    if (start <= text.size()) cells.push_back(Fix(text.substr(start)));
    return cells;
}

void CSV::Deserialize(std::string_view text) {
    const std::vector<std::string> lines = LinesOf(text);
    if (lines.empty()) throw std::invalid_argument("A CSV table needs a line of headers.");

    values.Clear();
    const std::vector<std::string> headers = SplitCSVLine(lines.front());
    std::size_t keyColumn = 0;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (EqualsIgnoreCase(headers[i], "key")) keyColumn = i;
        // A blank header gets no column but keeps its index, so the cells after it still line up.
        if (!headers[i].empty() && !values.Add(headers[i], {})) {
            Log::Info("[WARN]\nHeader already exists in the CSV: {}", headers[i]);
        }
    }

    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = SplitCSVLine(lines[i]);
        // A short line is still stored as far as it goes; only a missing key cell throws. The i +
        // 1 in that message counts lines from 1, headers included.
        if (cells.size() < headers.size()) Log::Warning("Warning: Invalid Line detected: {}", lines[i]);
        if (keyColumn >= cells.size()) throw std::out_of_range(fmt::format("CSV line {} has no key.", i + 1));
        if (!cells[keyColumn].empty()) StoreRow(headers, cells, cells[keyColumn]);
    }
}

void CSV::StoreRow(const std::vector<std::string>& headers, const std::vector<std::string>& cells,
                   const std::string& rowKey) {
    for (std::size_t i = 1; i < std::min(headers.size(), cells.size()); ++i) {
        // Add refuses a key that the column already has, so a repeated row keeps the earlier cell
        // and the rest of its line is dropped.
        if (!headers[i].empty() && !values[headers[i]].Add(rowKey, cells[i])) {
            Log::Info("[WARN]\nKey already exists in the header.  {}", rowKey);
            return;
        }
    }
}

} // namespace varelon
