/*
 * Judges a client's access from the path alone: the first segment selects the rule, and the second
 * must be the caller's own id.
 */
#include "server/access_rules.h"

#include <algorithm>
#include <array>

namespace varelon::server {

namespace {

constexpr std::array<std::string_view, 13> kPlayerRoots = {
    "player",       "wallet", "backpack", "team",        "map",          "mailbox",    "purchasehistory",
    "achievements", "hearts", "metadata", "playerbonus", "tutorialdata", "friendlist",
};

// Each of these is also in kPlayerRoots; a root only there, such as "hearts", is read-only for
// clients.
constexpr std::array<std::string_view, 8> kClientWritableRoots = {
    "player", "wallet", "backpack", "team", "mailbox", "metadata", "tutorialdata", "playerbonus",
};

} // namespace

std::span<const std::string_view> PlayerRoots() {
    return kPlayerRoots;
}

bool MayAccess(Access access, const PathSegments& path, std::string_view ownId) {
    if (ownId.empty() || path.empty()) return false;
    if (IsGlobalRoot(path.front())) return access == Access::Read;
    // The size is tested first, since "wallet" alone has no path[1] to compare; this also refuses
    // whole roots.
    if (path.size() < 2 || path[1] != ownId) return false;

    const auto& roots = access == Access::Read ? std::span<const std::string_view>(kPlayerRoots)
                                               : std::span<const std::string_view>(kClientWritableRoots);
    return std::ranges::find(roots, path.front()) != roots.end();
}

} // namespace varelon::server
