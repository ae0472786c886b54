/*
 * Searches the pairs from front to back, so a look-up takes time in proportion to the size of the
 * list.
 */
#include "content/databases/runtime_database.h"

#include "platform/library/text/strings.h"

namespace varelon {

RuntimeDatabase::ObjectPair RuntimeDatabase::FindObject(std::string_view guid) const {
    for (const ObjectPair& pair : objectPairs) {
        if (EqualsIgnoreCase(pair.objectGUID, guid)) return pair;
    }
    return {};
}

std::optional<std::string> RuntimeDatabase::GetObjectGUIDByName(std::string_view objectName) const {
    for (const ObjectPair& pair : objectPairs) {
        if (EqualsIgnoreCase(pair.objectName, objectName)) return pair.objectGUID;
    }
    return std::nullopt;
}

std::optional<std::string> RuntimeDatabase::GetObjectNameByGUID(std::string_view guid) const {
    ObjectPair pair = FindObject(guid);
    // `FindObject` reports a miss as an empty pair, so an empty name means not found, even for a
    // GUID that is listed without one.
    if (pair.objectName.empty()) return std::nullopt;
    return std::move(pair.objectName);
}

} // namespace varelon
