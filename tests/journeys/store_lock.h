#pragma once

struct sqlite3;

namespace varelon {

/// Another writer that holds the backend's store while it lives, so that every call that writes fails.
class StoreLock {
public:
    StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock();

private:
    sqlite3* database = nullptr;
};

} // namespace varelon
