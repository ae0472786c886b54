#pragma once

#include "content/databases/runtime_database.h"
#include "content/databases/type_dictionary.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// Look-ups for tools and tests. They read the packed content directly, so they need no asset manager, and
/// throw a BundleError when there is none.
namespace varelon::DatabaseUtilities {

/// Null for a type that has no database.
std::shared_ptr<RuntimeDatabase> GetDatabaseForType(TypeId type);
std::shared_ptr<TypeDictionary> GetTypeDictionary();

template <class T>
std::optional<std::string> GetGUIDByName(std::string_view name) {
    const auto database = GetDatabaseForType(TypeId::Of<T>());
    return database ? database->GetObjectGUIDByName(name) : std::nullopt;
}

template <class T>
std::optional<std::string> GetNameByGUID(std::string_view guid) {
    const auto database = GetDatabaseForType(TypeId::Of<T>());
    return database ? database->GetObjectNameByGUID(guid) : std::nullopt;
}

} // namespace varelon::DatabaseUtilities
