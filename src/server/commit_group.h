#pragma once

#include "server/record_transaction.h"
#include "server/store.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace varelon::server {

/// Makes the transactions of calls on many threads durable together: one commit, one wait for the disk, for
/// every call that came while the one before was under way, so that the disk's rate of commits is no longer
/// the server's rate of calls.
///
/// What it promises for each call:
/// - Its work runs alone under the lock, in a transaction of its own (a savepoint) inside the one under way,
///   and sees what the calls before it changed. Its changes stand or fall together: work that throws takes
///   back only its own, and the others still commit.
/// - `Run` returns only once the call's changes are on disk. The changes are announced, commit by commit in
///   the order they were made, as each commit is made: what reads sees a commit from then on. The disk's
///   wait for it is taken outside the lock, while the calls that come meanwhile make the next commit.
/// - A commit that fails fails each of its calls with that failure (StoreFull for a full disk), and stores
///   nothing of any of them; a call of it that changed nothing is run again on the store that reads, so that
///   what only reads goes on while the disk is full.
class CommitGroup {
public:
    using Announce = std::function<void(const std::vector<RecordChange>& changes)>;

    /// `lock` guards the writing store and everything that an announcement reaches. `reading` sees only what
    /// is committed; `largestBatch` is the most calls in one commit.
    CommitGroup(Store& writing, Store& reading, std::recursive_mutex& lock, Announce announce,
                std::size_t largestBatch);

    /// Runs the work on a transaction of its own and answers once it is durable; the work may throw, and
    /// `Run` then throws the same after taking back its changes. The work never commits: its changes are
    /// committed when it returns. Never call it with the lock held, as it waits for others under it.
    void Run(const std::function<void(RecordTransaction& records)>& work);

    /// Runs the work on the store that reads: it sees what is committed, waits for no commit, and goes on
    /// while the disk is full. Any thread, with the lock or without.
    void Read(const std::function<void(Store& store)>& work);

    /// False from a commit that found the disk full until one that stored something.
    bool Writable() const {
        return writable;
    }

private:
    struct Batch {
        std::vector<RecordChange> changes;
        std::size_t calls = 0;
        /// A call waits for it under the lock, and commits it when the disk is free.
        bool led = false;
        /// Some call of it changed something, so that its commit proves that the disk takes writes.
        bool wrote = false;
        /// Set once, after `failure`, under the lock; waited for without it.
        std::atomic<bool> done = false;
        std::exception_ptr failure;
    };

    /// Commits the open batch and announces its changes under the lock, then waits for the disk without
    /// it, and wakes the batch's calls. Only while no other wait for the disk is under way.
    void CommitOpenBatch(std::unique_lock<std::recursive_mutex>& held);
    /// Ends the batch with that outcome and wakes its calls. Under the lock.
    void Finish(Batch& batch, std::exception_ptr failure);
    /// Runs work that changed nothing again, on the store that reads; throws `failure` if it changes
    /// something after all.
    void RunReading(const std::function<void(RecordTransaction& records)>& work, std::exception_ptr failure);

    Store& writing;
    Store& reading;
    std::mutex readingLock;
    std::recursive_mutex& lock;
    std::condition_variable_any committed;
    Announce announce;
    std::size_t largestBatch;
    std::shared_ptr<Batch> open;
    /// A commit is on its way to disk, without the lock: the next waits for it, and gathers the calls that
    /// come meanwhile.
    bool syncing = false;
    std::atomic<bool> writable = true;
    /// Copies the log into the file beside the writer, so that the log's growth costs no call its turn.
    /// Only the thread that waits for the disk uses it.
    Store checkpointer;
};

} // namespace varelon::server
