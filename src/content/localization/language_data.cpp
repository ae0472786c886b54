/*
 * Decodes the bytes of a language table into a sorted map and answers lookups from it. Loading the
 * asset and handing in new bytes both go through Parse, which reads with a TableReader and
 * replaces the old content only when every entry has been read. UpdateValue changes the map alone,
 * not the bytes or the count.
 */
#include "content/localization/language_data.h"

#include "platform/library/log.h"
#include "platform/library/text/strings.h"

namespace varelon {
namespace {

class TableReader {
public:
    TableReader(ByteView bytes, std::string_view tableName) : rest(bytes), tableName(tableName) {}

    bool AtEnd() const {
        return rest.empty();
    }

    std::int32_t ReadCount() {
        std::uint32_t count = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            // Widened before the shift, because a plain byte would become a signed int and could
            // reach its sign bit at 24. The bytes 2C 01 00 00 give 44 + 256 = 300.
            count |= std::uint32_t{Take(1).front()} << shift;
        }
        return static_cast<std::int32_t>(count);
    }

    std::string ReadText() {
        return std::string(AsText(Take(ReadLength())));
    }

private:
    // A set high bit says that another group follows. AC 02 gives 44 + (2 << 7) = 300.
    std::uint64_t ReadLength() {
        std::uint64_t length = 0;
        // At most five groups are read. They carry up to 35 bits, so the sum is 64 bits wide.
        for (int shift = 0; shift < 32; shift += 7) {
            const std::uint8_t group = Take(1).front();
            length |= std::uint64_t{group & 0x7Fu} << shift;
            if ((group & 0x80) == 0) return length;
        }
        Fail("holds a length of more than 32 bits");
    }

    ByteView Take(std::uint64_t size) {
        if (size > rest.size()) Fail("is cut short");
        const ByteView taken = rest.first(size);
        rest = rest.subspan(size);
        return taken;
    }

    [[noreturn]] void Fail(std::string_view problem) const {
        throw LanguageDataError(fmt::format("The language table \"{}\" {}.", tableName, problem));
    }

    ByteView rest;
    std::string_view tableName;
};

} // namespace

void LanguageData::OnLoad() {
    Parse(data);
}

void LanguageData::SetLocData(Bytes bytes) {
    // Parsed first, so that a throw leaves the old bytes in place.
    Parse(bytes);
    data = std::move(bytes);
}

void LanguageData::Parse(ByteView bytes) {
    TableReader reader(bytes, Name());
    // No bytes at all make an empty table, not an error.
    const std::int32_t count = reader.AtEnd() ? 0 : reader.ReadCount();

    Table table;
    while (!reader.AtEnd()) {
        // The key needs its own statement: the order in which arguments are evaluated is not
        // fixed, and the text could be read first. A repeated key keeps its last text.
        std::string key = reader.ReadText();
        table.insert_or_assign(std::move(key), reader.ReadText());
    }

    dictionaryCount = count;
    locDictionary = std::move(table);
}

bool LanguageData::Exists(std::string_view key) const {
    return locDictionary.contains(key);
}

std::string LanguageData::operator[](std::string_view key) const {
    const auto found = locDictionary.find(key);
    if (found != locDictionary.end()) return found->second;

    if (!key.empty()) Log::Warning("[LanguageData] {} has no key for {}", Name(), key);
    return std::string(key);
}

void LanguageData::UpdateValue(std::string key, std::string value) {
    locDictionary.insert_or_assign(std::move(key), std::move(value));
}

std::set<std::string> LanguageData::FilterKeys(std::string_view query) const {
    std::set<std::string> keys;
    if (query.empty()) return keys;

    for (const auto& [key, text] : locDictionary) {
        if (ContainsIgnoreCase(key, query) || ContainsIgnoreCase(text, query)) keys.insert(key);
    }
    return keys;
}

} // namespace varelon
