/*
 * On its own connection to the backend's SQLite file, requests an exclusive transaction in the
 * constructor and rolls it back before closing in the destructor, leaving the data unchanged.
 */
#include "journeys/store_lock.h"

#include "platform/engine/folders.h"

#include <sqlite3.h>

#include <stdexcept>

namespace varelon {

StoreLock::StoreLock() {
    const auto path = Folders::Data() / "backend" / "backend.sqlite";
    if (sqlite3_open(path.c_str(), &database) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(database));
    sqlite3_exec(database, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
}

StoreLock::~StoreLock() {
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(database);
}

} // namespace varelon
