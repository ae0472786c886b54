#pragma once

#include "platform/library/json/json.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varelon::server {

/// A path of the record tree, split into its segments, each of them a valid key.
using PathSegments = std::vector<std::string>;

/// A key that cannot change what path it is part of: not empty, not "." or "..", no ". # $ [ ] / \", no
/// control character, at most 768 bytes.
bool IsSafeKey(std::string_view key);

/// Nothing when any segment is not a safe key. "a/b/" and "/a" count as "a/b" and "a".
std::optional<PathSegments> SplitPath(std::string_view path);

std::string JoinPath(std::span<const std::string> segments);

/// The roots whose record is the root node itself, the same for every player.
bool IsGlobalRoot(std::string_view root);

/// How many leading segments name the record that holds the node: 1 under a global root, else 2.
std::size_t RecordDepth(const PathSegments& path);

/// The node at the path below `root`, or nothing.
const Json* NodeAt(const Json& root, std::span<const std::string> path);

/// Sets the node below `root`; null removes it (and an object left empty by that, up to `root`). An index
/// past the end of a list turns the list into an object keyed by index, so that no element is lost.
void SetNodeAt(Json& root, std::span<const std::string> path, Json value);

/// How many lists and objects are nested in the value, counted up to `limit + 1` at most: a value deeper
/// than Json::kMaxDepth, once stored, could not be read back.
std::size_t NestingOf(const Json& value, std::size_t limit = Json::kMaxDepth);

} // namespace varelon::server
