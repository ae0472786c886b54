#include "content/bundles/asset_load_manifest.h"

#include "platform/library/text/strings.h"

#include <optional>

namespace varelon {
namespace {

constexpr std::size_t kHashDigits = 32;

/// The digits of a 128-bit hash without its leading zeros, so that equal values give equal texts. Nothing for
/// a text that holds no such number.
std::optional<std::string> HashValue(std::string_view hash) {
    if (hash.empty() || hash.size() > kHashDigits) return std::nullopt;
    if (hash.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return std::nullopt;

    const std::size_t firstDigit = hash.find_first_not_of('0');
    return ToLower(firstDigit == std::string_view::npos ? "0" : hash.substr(firstDigit));
}

bool SameHash(std::string_view a, std::string_view b) {
    const auto valueA = HashValue(a);
    const auto valueB = HashValue(b);
    return valueA && valueB ? *valueA == *valueB : EqualsIgnoreCase(a, b);
}

} // namespace

std::vector<std::string> AssetLoadManifest::Difference(const AssetLoadManifest& a,
                                                       const AssetLoadManifest& b) {
    std::vector<std::string> changed;
    if (!b.assets) return changed;

    for (const auto& [name, info] : *b.assets) {
        const AssetInfo* known = a.assets ? a.assets->Find(name) : nullptr;
        if (!known || !SameHash(known->hash, info.hash)) changed.push_back(name);
    }
    return changed;
}

std::vector<std::string> AssetLoadManifest::BundleNames() const {
    return Difference({}, *this);
}

} // namespace varelon
