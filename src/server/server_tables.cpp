/*
 * Reads JSON tables from a folder on first use and keeps them in a map behind a mutex.
 */
#include "server/server_tables.h"

#include "platform/library/disk/files.h"

namespace varelon::server {

ServerTables::ServerTables(std::filesystem::path folder) : folder(std::move(folder)) {}

const Json& ServerTables::Get(std::string_view name) const {
    const std::scoped_lock lock(mutex);
    if (const auto known = loaded.find(name); known != loaded.end()) return known->second;

    // A missing table is not remembered, so a file that appears later is found.
    static const Json kAbsent;
    const auto file = PathInside(folder, std::string(name) + ".json");
    if (!file || !std::filesystem::is_regular_file(*file)) return kAbsent;
    try {
        // Insertions do not move a map's entries, so the reference holds after the lock.
        return loaded.emplace(std::string(name), Json::Parse(ReadTextFile(*file))).first->second;
    } catch (const JsonError& error) {
        throw JsonError(file->string() + ": " + error.what());
    }
}

void ServerTables::Set(std::string_view name, Json table) {
    const std::scoped_lock lock(mutex);
    loaded.insert_or_assign(std::string(name), std::move(table));
}

} // namespace varelon::server
