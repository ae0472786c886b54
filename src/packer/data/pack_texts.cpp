#include "packer/data/csv.h"
#include "packer/steps.h"
#include "platform/library/encoding/gzip.h"
#include "platform/library/text/strings.h"
#include "platform/library/text/utf8.h"

#include <algorithm>
#include <set>

namespace varelon {
namespace {

constexpr auto kLanguageType = "LanguageData";

void CheckLanguages(const CsvRow& header) {
    if (header.cells.front() != "Key") throw PackError("the first row must be Key and then the languages");

    std::set<std::string> seen;
    for (const std::string& language : header.cells) {
        CheckPlainName(language);
        if (!seen.insert(language).second) throw PackError("there are two columns {}; keep one", language);
    }
}

void CheckRow(const CsvRow& row, const CsvRow& header) {
    const std::string& key = row.cells.front();
    if (!key.starts_with('$')) throw PackError("line {}: the key \"{}\" must start with $", row.line, key);
    if (row.cells.size() > header.cells.size()) {
        throw PackError(
            "line {}: {} has more texts than there are languages; quote a text that holds a comma", row.line,
            key);
    }

    for (std::size_t column = 1; column < header.cells.size(); ++column) {
        const std::string& language = header.cells[column];
        if (column >= row.cells.size() || row.cells[column].empty()) {
            throw PackError("line {}: {} has no {} text; write one", row.line, key, language);
        }
        if (DecodeUtf8(row.cells[column]).find(kReplacementCharacter) != std::u32string::npos) {
            throw PackError("line {}: the {} text of {} is not UTF-8; save the file as that", row.line,
                            language, key);
        }
    }
}

/// The length in groups of seven bits, lowest first, and then the text.
void AppendString(Bytes& table, std::string_view text) {
    std::size_t length = text.size();
    for (; length >= 0x80; length >>= 7) {
        table.push_back(length | 0x80);
    }
    table.push_back(length);
    table.insert(table.end(), text.begin(), text.end());
}

/// A little-endian count, and then each key and its text.
Bytes LanguageTable(std::span<const CsvRow> rows, std::size_t column) {
    Bytes table;
    for (const int shift : {0, 8, 16, 24}) {
        table.push_back(rows.size() >> shift);
    }
    for (const CsvRow& row : rows) {
        AppendString(table, row.cells.front());
        AppendString(table, ReplaceAll(row.cells[column], "\\n", "\n"));
    }
    return table;
}

/// The asset that the author wrote for this language, or else a new one.
DataAsset& LanguageAsset(PackRun& run, const std::string& language, const SourceFile& texts) {
    const DataAsset fresh{.type = kLanguageType, .name = language, .source = texts};
    const auto written = std::ranges::find(run.assets, fresh.Reference(), &DataAsset::Reference);
    return written == run.assets.end() ? run.assets.emplace_back(fresh) : *written;
}

void PackTable(PackRun& run, const SourceFile& file) {
    const std::vector<CsvRow> all = ParseCsv(file.Text());
    if (all.empty()) return;

    const CsvRow& header = all.front();
    const auto rows = std::span(all).subspan(1);
    CheckLanguages(header);

    std::map<std::string, int> lineOfKey;
    for (const CsvRow& row : rows) {
        CheckRow(row, header);
        if (const auto [first, isNew] = lineOfKey.emplace(row.cells.front(), row.line); !isNew) {
            throw PackError("line {}: {} is also on line {}; keep one", row.line, first->first,
                            first->second);
        }
        run.catalogue.AddText(row.cells.front());
    }

    for (std::size_t column = 1; column < header.cells.size(); ++column) {
        const std::string& language = header.cells[column];
        const Bytes table = LanguageTable(rows, column);
        run.output.Write("server/storage/loc/" + language + ".gz", Gzip(table));
        LanguageAsset(run, language, file).rawBytes = table;
    }
}

} // namespace

void PackTexts(PackRun& run) {
    if (const auto file = run.sources.Find("texts/texts.csv")) file->Blame([&] { PackTable(run, *file); });
}

} // namespace varelon
