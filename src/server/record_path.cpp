/*
 * Turns slash-separated path text into checked keys, and reads or edits a JSON tree by them.
 * SplitPath passes each segment through IsSafeKey, RecordDepth says how many leading segments name
 * the record, and NodeAt and SetNodeAt walk the segments they are given without checking them
 * again. No state is kept between calls.
 */
#include "server/record_path.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace varelon::server {

namespace {

constexpr std::array<std::string_view, 3> kGlobalRoots = {"client", "store", "liveStore"};
constexpr std::size_t kLongestKey = 768;

} // namespace

bool IsSafeKey(std::string_view key) {
    if (key.empty() || key.size() > kLongestKey || key == "." || key == "..") return false;
    for (const char c : key) {
        // Where char is signed, a UTF-8 byte from 0x80 up is negative and would count as a control
        // character below 0x20; the cast lets such names through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return false;
        if (std::string_view(".#$[]/\\").find(c) != std::string_view::npos) return false;
    }
    return true;
}

std::optional<PathSegments> SplitPath(std::string_view path) {
    // Just one slash comes off each end, so "//a" and "a//b" still hold an empty segment and are
    // refused. "" and "/" give an empty list, which is not the same as nothing.
    if (path.starts_with('/')) path.remove_prefix(1);
    if (path.ends_with('/')) path.remove_suffix(1);
    PathSegments segments;
    if (path.empty()) return segments;
    std::size_t start = 0;
    while (true) {
        const auto end = path.find('/', start);
        const auto segment =
            path.substr(start, end == std::string_view::npos ? path.size() - start : end - start);
        if (!IsSafeKey(segment)) return std::nullopt;
        segments.emplace_back(segment);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return segments;
}

std::string JoinPath(std::span<const std::string> segments) {
    std::string path;
    for (const auto& segment : segments) {
        if (!path.empty()) path += '/';
        path += segment;
    }
    return path;
}

bool IsGlobalRoot(std::string_view root) {
    for (const auto global : kGlobalRoots) {
        if (global == root) return true;
    }
    return false;
}

std::size_t RecordDepth(const PathSegments& path) {
    // "store/items" has depth 1 and "wallet/ID/gold" depth 2. An empty path also gives 2, so a
    // caller that compares sizes finds it too short.
    return !path.empty() && IsGlobalRoot(path.front()) ? 1 : 2;
}

const Json* NodeAt(const Json& root, std::span<const std::string> path) {
    const Json* node = &root;
    for (const auto& segment : path) {
        if (node->IsArray()) {
            std::size_t index = 0;
            const auto parsed = std::from_chars(segment.data(), segment.data() + segment.size(), index);
            // The whole segment must be digits: "2x" stops before its end and "-1" does not parse
            // as an unsigned number.
            if (parsed.ec != std::errc() || parsed.ptr != segment.data() + segment.size()) return nullptr;
            if (index >= node->Size()) return nullptr;
            node = &node->AsArray()[index];
        } else {
            node = node->Find(segment);
            if (!node) return nullptr;
        }
        // A null on the way counts as absent. With an empty path the loop does not run, and the
        // root comes back even when it is null.
        if (node->IsNull()) return nullptr;
    }
    return node;
}

namespace {

std::optional<std::size_t> IndexIn(const Json& list, const std::string& segment) {
    std::size_t index = 0;
    const auto parsed = std::from_chars(segment.data(), segment.data() + segment.size(), index);
    if (parsed.ec != std::errc() || parsed.ptr != segment.data() + segment.size()) return std::nullopt;
    if (index >= list.Size()) return std::nullopt;
    return index;
}

} // namespace

void SetNodeAt(Json& root, std::span<const std::string> path, Json value) {
    if (path.empty()) {
        root = std::move(value);
        return;
    }
    // Noted now, because `value` is moved away before the last check needs it.
    const bool removing = value.IsNull();
    const std::string& key = path.front();

    if (root.IsArray()) {
        // An element of a list by its index; the list keeps its length, as removing one would renumber the
        // rest.
        if (const auto index = IndexIn(root, key)) {
            SetNodeAt(root.AsArray()[*index], path.subspan(1), std::move(value));
            return;
        }
        // Any other key makes the list an object of its elements by index, which keeps them all.
        if (removing) return;
        // Writing key "5" into ["a","b"] gives {"0":"a","1":"b"} here, and "5" is added below.
        Json::Object elements;
        for (std::size_t i = 0; i < root.Size(); ++i)
            elements.Set(std::to_string(i), std::move(root.AsArray()[i]));
        root = std::move(elements);
    }
    if (!root.IsObject()) {
        // What stands there gives way to an object, as a whole write of the parent would.
        if (removing) return;
        root = Json::Object{};
    }
    // Removing what is not there ends here, before FindOrAdd would add the key.
    if (removing && !root.Find(key)) return;

    Json& child = root.FindOrAdd(key);
    SetNodeAt(child, path.subspan(1), std::move(value));
    // Runs on the way back up, so emptied parents go too: removing "a/b" from {"a":{"b":1}}
    // empties "a", then drops it. Writing {} on purpose is kept, as `removing` is then false.
    if (child.IsNull() || (removing && child.IsObject() && child.Size() == 0)) root.Remove(key);
}

// A plain value counts 0, [] counts 1 and [[1]] counts 2. With limit 1, [[[1]]] stops at 2, which
// is enough to show that it is too deep.
std::size_t NestingOf(const Json& value, std::size_t limit) {
    if (!value.IsArray() && !value.IsObject()) return 0;
    // One level more than the limit is enough to refuse, and keeps the walk from going deeper.
    if (limit == 0) return 1;
    std::size_t deepest = 0;
    if (value.IsArray()) {
        for (const Json& element : value.AsArray())
            deepest = std::max(deepest, NestingOf(element, limit - 1));
    } else {
        for (const auto& [key, member] : value.AsObject())
            deepest = std::max(deepest, NestingOf(member, limit - 1));
    }
    return deepest + 1;
}

} // namespace varelon::server
