/*
 * Turns the sheet of texts, a key column and then one column per language, into one binary table
 * per language. The checks on header, rows and glyphs all come before the first write, so a faulty
 * sheet leaves no half-updated set of tables. Faults in a row's shape stop the run at once, while
 * missing glyphs are gathered over the whole sheet and thrown together. The glyph check reads
 * run.fonts, so the fonts must be packed before this step. A finished table goes out twice:
 * gzipped for the server, and plain as the raw bytes of a data asset, which the bundle step picks
 * up later.
 */
#include "packer/data/csv.h"
#include "packer/data/font_coverage.h"
#include "packer/steps.h"
#include "platform/library/encoding/gzip.h"
#include "platform/library/text/strings.h"
#include "platform/library/text/utf8.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <set>

namespace varelon {
namespace {

constexpr auto kLanguageType = "LanguageData";

// "Key" passes through the same loop as the languages, so a second column of that name is refused
// as a duplicate.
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
    // A surplus cell mostly means an unquoted comma: under the header Key,en the line $hi,Well,
    // hello splits into three cells where two are allowed.
    if (row.cells.size() > header.cells.size()) {
        throw PackError(
            "line {}: {} has more texts than there are languages; quote a text that holds a comma", row.line,
            key);
    }

    for (std::size_t column = 1; column < header.cells.size(); ++column) {
        const std::string& language = header.cells[column];
        // The size is tested first, so a short row is reported instead of being read past its end.
        // Once this loop is through, the row has a filled cell under each language, and
        // CheckGlyphs and LanguageTable index the cells by column without testing again.
        if (column >= row.cells.size() || row.cells[column].empty()) {
            throw PackError("line {}: {} has no {} text; write one", row.line, key, language);
        }
        // A replacement character that the author typed on purpose is refused too, as it looks the
        // same after decoding.
        if (DecodeUtf8(row.cells[column]).find(kReplacementCharacter) != std::u32string::npos) {
            throw PackError("line {}: the {} text of {} is not UTF-8; save the file as that", row.line,
                            language, key);
        }
    }
}

/// The text as the game reads it, without its sprite tags, which draw no glyph.
std::u32string DrawnCharacters(std::string_view text) {
    std::u32string drawn;
    while (!text.empty()) {
        // A tag counts only once it is closed: "a<sprite=3>b" gives "ab", but "a<sprite=3" has no
        // end, so its characters are taken one by one like other text.
        if (text.starts_with("<sprite=")) {
            if (const std::size_t end = text.find('>'); end != std::string_view::npos) {
                text.remove_prefix(end + 1);
                continue;
            }
        }
        drawn.push_back(TakeCodePoint(text));
    }
    return drawn;
}

/// Each character that a font would show as "?", once per text, with where it is and what to do.
void CheckGlyphs(const CsvRow& row, const CsvRow& header, const FontCoverage& coverage,
                 std::vector<std::string>& faults) {
    for (std::size_t column = 1; column < header.cells.size(); ++column) {
        // The set starts afresh for each column, so a character that is missing in two languages
        // is reported for both.
        std::set<char32_t> told;
        // The written pair of backslash and n becomes a real line break first, just as in
        // LanguageTable. Otherwise the check would look for a backslash that the table never
        // holds.
        for (const char32_t code : DrawnCharacters(ReplaceAll(row.cells[column], "\\n", "\n"))) {
            // Blanks and line breaks take room but draw nothing.
            if (code <= U' ' || !told.insert(code).second) continue;
            const std::vector<std::string> lacking = coverage.Lacking(code);
            if (lacking.empty()) continue;
            faults.push_back(fmt::format(
                "line {}: the {} text of {} has \"{}\" (U+{:04X}), which {} lacks, so it would show as "
                "\"?\"; "
                "write another character, or add a font \"fallback\" to fonts.json that has it",
                row.line, header.cells[column], row.cells.front(), EncodeUtf8(std::u32string(1, code)),
                static_cast<std::uint32_t>(code), fmt::join(lacking, " and ")));
        }
    }
}

/// The length in groups of seven bits, lowest first, and then the text.
void AppendString(Bytes& table, std::string_view text) {
    // The length counts bytes, not characters. The top bit of a byte says that more groups follow:
    // 300 is written as AC 02, the low seven bits 2C with the top bit set and then 300 >> 7 = 2.
    // An empty text is the single byte 0.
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
    // Each push keeps the lowest byte of the shifted count, so 300 rows give 2C 01 00 00. The
    // count leaves out the header, which the caller has already cut off.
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
    // The new asset is built first because its reference is also the search key. The caller gets
    // the element in run.assets itself, not a copy, and should use it at once, since the next call
    // may append to the list.
    const DataAsset fresh{.type = kLanguageType, .name = language, .source = texts};
    const auto written = std::ranges::find(run.assets, fresh.Reference(), &DataAsset::Reference);
    return written == run.assets.end() ? run.assets.emplace_back(fresh) : *written;
}

void PackTable(PackRun& run, const SourceFile& file) {
    const std::vector<CsvRow> all = ParseCsv(file.Text());
    // An empty file is no fault and writes nothing. A file with just a header does go on, and
    // gives each language a table with a count of 0.
    if (all.empty()) return;

    const CsvRow& header = all.front();
    const auto rows = std::span(all).subspan(1);
    CheckLanguages(header);

    const FontCoverage coverage(run.fonts);
    std::vector<std::string> glyphFaults;
    std::map<std::string, int> lineOfKey;
    for (const CsvRow& row : rows) {
        // CheckRow must come first, because CheckGlyphs reads a cell for each language in the
        // header.
        CheckRow(row, header);
        CheckGlyphs(row, header, coverage, glyphFaults);
        // When the key is already there, emplace changes nothing and hands back the earlier entry,
        // so the message can name both lines.
        if (const auto [first, isNew] = lineOfKey.emplace(row.cells.front(), row.line); !isNew) {
            throw PackError("line {}: {} is also on line {}; keep one", row.line, first->first,
                            first->second);
        }
        run.catalogue.AddText(row.cells.front());
    }
    // This waits for the last row so that the author sees all missing glyphs in one go, yet still
    // comes before the first table is written.
    if (!glyphFaults.empty()) throw PackError("{}", fmt::join(glyphFaults, "\n"));

    for (std::size_t column = 1; column < header.cells.size(); ++column) {
        const std::string& language = header.cells[column];
        const Bytes table = LanguageTable(rows, column);
        run.output.Write("server/storage/loc/" + language + ".gz", Gzip(table));
        // Only the raw bytes are replaced, so the fields of an asset that the author wrote for
        // this language stay as they are.
        LanguageAsset(run, language, file).rawBytes = table;
    }
}

} // namespace

void PackTexts(PackRun& run) {
    if (const auto file = run.sources.Find("texts/texts.csv")) file->Blame([&] { PackTable(run, *file); });
}

} // namespace varelon
