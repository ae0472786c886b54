#pragma once

#include "platform/library/ordered_map.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

/// A comma-separated table whose first line holds the headers, addressed by header and row key.
///
/// The keys are in the last column named "key", in any letter case, or else in the first. The cells of the
/// first column are never stored. A backslash escapes the next character, and "\n" and "\t" have their usual
/// meaning; a cell cannot span lines.
class CSV {
public:
    /// From row key to cell.
    using Column = OrderedMap<std::string, std::string>;

    CSV() = default;

    /// With an identifier the table is kept for the run, and later ones of that identifier take its content,
    /// whatever their own text. Throws as Init does.
    explicit CSV(std::string text, const std::string& identifier = {});

    /// Throws for an empty text, and for a line that ends before its key.
    void Init(std::string text);

    const std::string& BaseText() const {
        return baseText;
    }

    /// The headers.
    std::vector<std::string> GetKeys() const;

    /// Null when there is no such column.
    const Column* GetDictionary(std::string_view header) const;

    /// Those of the first column that has any.
    std::optional<std::vector<std::string>> GetRowKeys() const;

    /// One cell for each column that has the row.
    std::vector<std::string> GetRowData(std::string_view rowKey) const;

    std::string ToString() const;

    /// The cells of one line, unquoted, unescaped and trimmed.
    static std::vector<std::string> SplitCSVLine(std::string_view line);

private:
    void Deserialize(std::string_view text);
    void StoreRow(const std::vector<std::string>& headers, const std::vector<std::string>& cells,
                  const std::string& rowKey);

    std::string baseText;
    OrderedMap<std::string, Column> values;
};

} // namespace varelon
