#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace varelon {

/// A table that is walked in the order its keys were added. Keys need `==` and `<`, and must not be changed
/// through an iterator. As with a vector, adding or removing an entry moves the others.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;

    OrderedMap(std::initializer_list<value_type> initial) {
        for (const auto& [key, value] : initial) {
            Set(key, value);
        }
    }

    /// Null when there is no such key.
    template <class Lookup = Key>
    Value* Find(const Lookup& key) {
        const std::size_t position = PositionOf(key);
        return position < entries.size() ? &entries[position].second : nullptr;
    }

    template <class Lookup = Key>
    const Value* Find(const Lookup& key) const {
        const std::size_t position = PositionOf(key);
        return position < entries.size() ? &entries[position].second : nullptr;
    }

    template <class Lookup = Key>
    bool Contains(const Lookup& key) const {
        return PositionOf(key) < entries.size();
    }

    /// Adds a default value when there is no such key.
    Value& operator[](const Key& key) {
        Value* known = Find(key);
        return known ? *known : Append(key, Value());
    }

    /// A key that is already there keeps its place.
    Value& Set(Key key, Value value) {
        Value* known = Find(key);
        return known ? *known = std::move(value) : Append(std::move(key), std::move(value));
    }

    /// False, and no change, when the key is already there.
    bool Add(Key key, Value value) {
        if (Contains(key)) return false;

        Append(std::move(key), std::move(value));
        return true;
    }

    /// False when there was no such key.
    template <class Lookup = Key>
    bool Remove(const Lookup& key) {
        const std::size_t position = PositionOf(key);
        if (position == entries.size()) return false;

        // Outlives the bookkeeping, since the value's destructor may use this table.
        const value_type removed = std::move(entries[position]);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
        positions.erase(removed.first);
        for (auto& [_, later] : positions) {
            if (later > position) --later;
        }
        return true;
    }

    void Clear() {
        positions.clear();
        std::exchange(entries, {});
    }

    std::size_t size() const {
        return entries.size();
    }

    bool empty() const {
        return entries.empty();
    }

    iterator begin() {
        return entries.begin();
    }

    iterator end() {
        return entries.end();
    }

    const_iterator begin() const {
        return entries.begin();
    }

    const_iterator end() const {
        return entries.end();
    }

    /// The same entries, in any order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.size() != b.size()) return false;

        for (const auto& [key, value] : a) {
            const Value* other = b.Find(key);
            if (!other || !(*other == value)) return false;
        }
        return true;
    }

private:
    static constexpr std::size_t kLargestWithoutIndex = 12;

    /// `size()` when there is no such key.
    template <class Lookup>
    std::size_t PositionOf(const Lookup& key) const {
        if (!positions.empty()) {
            const auto found = positions.find(key);
            return found == positions.end() ? entries.size() : found->second;
        }

        std::size_t position = 0;
        while (position < entries.size() && !(entries[position].first == key)) {
            ++position;
        }
        return position;
    }

    Value& Append(Key key, Value value) {
        entries.emplace_back(std::move(key), std::move(value));
        if (!positions.empty() || entries.size() > kLargestWithoutIndex) {
            for (std::size_t position = positions.size(); position < entries.size(); ++position) {
                positions.emplace(entries[position].first, position);
            }
        }
        return entries.back().second;
    }

    std::vector<value_type> entries;
    /// Either empty, for a small table that is quicker to scan, or complete.
    std::map<Key, std::size_t, std::less<>> positions;
};

} // namespace varelon
