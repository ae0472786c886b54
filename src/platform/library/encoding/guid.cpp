#include "platform/library/encoding/guid.h"

#include "platform/library/encoding/cipher.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "platform/library/text/strings.h"

#include <algorithm>

namespace varelon {
namespace {

enum class Version : std::uint8_t { FromName = 0x30, Random = 0x40 };

Guid FromBytes(ByteView bytes) {
    Guid guid;
    std::ranges::copy(bytes, guid.bytes.begin());
    return guid;
}

/// Sets the version and variant bits of RFC 4122.
Guid Stamped(Guid guid, Version version) {
    guid.bytes[6] = (guid.bytes[6] & 0x0F) | static_cast<std::uint8_t>(version);
    guid.bytes[8] = (guid.bytes[8] & 0x3F) | 0x80;
    return guid;
}

} // namespace

Guid Guid::New() {
    return Stamped(FromBytes(SecureRandomBytes(sizeof(bytes))), Version::Random);
}

Guid Guid::FromName(std::string_view name) {
    return Stamped({Md5(AsBytes(name))}, Version::FromName);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    const auto parsed = FromHex(ReplaceAll(text, "-", ""));
    if (!parsed || parsed->size() != sizeof(bytes)) return std::nullopt;

    const Guid guid = FromBytes(*parsed);
    const bool wellFormed =
        EqualsIgnoreCase(text, guid.ToString()) || EqualsIgnoreCase(text, guid.ToCompactString());
    return wellFormed ? std::optional(guid) : std::nullopt;
}

std::string Guid::ToString() const {
    std::string text = ToCompactString();
    for (const std::size_t position : {8, 13, 18, 23}) {
        text.insert(position, "-");
    }
    return text;
}

std::string Guid::ToCompactString() const {
    return ToHex(bytes);
}

} // namespace varelon
