#pragma once

#include "server/record_path.h"

#include <string_view>

namespace varelon::server {

enum class Access { Read, Write };

/// Who may read and write which node of the record tree from a client. A signed-in player reads their own
/// records under any root, and the global "client", "store" and "liveStore"; they write only their own
/// records under the roots that the client keeps itself ("player", "wallet", "backpack", "team", "mailbox",
/// "metadata", "tutorialdata", "playerbonus"). The client writing its own wallet is the protocol: the game
/// keeps it and the server functions check what they spend. Nobody reaches a whole root, or another player.
///
/// `ownId` is the caller's player, or their uid while they have none; empty for a caller who is not signed
/// in, who may do nothing.
bool MayAccess(Access access, const PathSegments& path, std::string_view ownId);

/// The roots under which each player has a record.
std::span<const std::string_view> PlayerRoots();

} // namespace varelon::server
