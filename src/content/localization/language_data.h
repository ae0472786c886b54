#pragma once

#include "content/assets/binary_data.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace varelon {

/// The bytes of a language table end in the middle of an entry, or hold an impossible length.
class LanguageDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The texts of one language, by key. Keys match exactly.
///
/// Its bytes are a little-endian 32-bit count, and then keys and texts in turn up to the end, whatever the
/// count says. Each is UTF-8 after its length, which is written in groups of 7 bits, the lowest first.
class LanguageData final : public BinaryData {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    enum class CharMapTarget { Latin, Asian };
    BOOST_DESCRIBE_NESTED_ENUM(CharMapTarget, Latin, Asian)

    void OnLoad() override;

    /// Throws a LanguageDataError for damaged bytes, and then changes nothing.
    void SetLocData(Bytes bytes);

    const Table& LocDictionary() const {
        return locDictionary;
    }

    /// The count that the bytes begin with.
    std::int32_t DictionaryCount() const {
        return dictionaryCount;
    }

    bool Exists(std::string_view key) const;

    /// The key itself, and a warning, when there is no such text.
    std::string operator[](std::string_view key) const;

    void UpdateValue(std::string key, std::string value);

    /// The keys that hold the query, or whose texts do, whatever its letter case. None for an empty query.
    std::set<std::string> FilterKeys(std::string_view query) const;

    CharMapTarget charMapTarget = CharMapTarget::Latin;

private:
    void Parse(ByteView bytes);

    Table locDictionary;
    std::int32_t dictionaryCount = 0;
};
BOOST_DESCRIBE_STRUCT(LanguageData, (BinaryData), (charMapTarget))

} // namespace varelon
