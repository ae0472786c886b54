#pragma once

#include "platform/library/json/json_mapper.h"
#include "platform/library/type_id.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

namespace varelon {

/// A cached copy of a record, which is absent until the record's first value has arrived.
template <class T>
class RemoteData {
public:
    RemoteData() = default;

    explicit RemoteData(T value) {
        SetData(std::move(value));
    }

    bool valid() const {
        return data.has_value();
    }

    void SetData(T value) {
        data = std::move(value);
    }

    void ClearData() {
        data.reset();
    }

    /// Absent until SetData: test valid() first.
    std::optional<T> data;
};

/// One changed child of a database node, with its key there (for the map: the level id).
template <class T>
struct Keyed {
    std::string key;
    /// The zero value when the child has none.
    T data{};

    /// "12 -> {...}".
    std::string ToString() const {
        if constexpr (requires { data.ToString(); }) {
            return fmt::format("{} -> {}", key, data.ToString());
        } else {
            return fmt::format("{} -> {}", key, ToJson(data).ToString());
        }
    }
};

} // namespace varelon
