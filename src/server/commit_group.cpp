#include "server/commit_group.h"

#include "platform/library/log.h"

namespace varelon::server {

namespace {

/// The log's size, in pages, past which a commit's thread copies it into the file: SQLite's own default.
constexpr std::int64_t kCheckpointPages = 1000;

} // namespace

CommitGroup::CommitGroup(Store& writing, Store& reading, std::recursive_mutex& lock, Announce announce,
                         std::size_t largestBatch)
    : writing(writing),
      reading(reading),
      lock(lock),
      announce(std::move(announce)),
      largestBatch(std::max<std::size_t>(1, largestBatch)),
      checkpointer(writing.File(), StoreAccess::Reading) {}

void CommitGroup::Read(const std::function<void(Store& store)>& work) {
    const std::scoped_lock held(readingLock);
    work(reading);
}

void CommitGroup::Run(const std::function<void(RecordTransaction& records)>& work) {
    // Counted before the lock is taken, so that a call finishing under it knows that more are on their way.
    ++coming;
    std::unique_lock held(lock);
    if (!open) {
        open = std::make_shared<Batch>();
        try {
            writing.Begin();
        } catch (...) {
            open.reset();
            --coming;
            throw;
        }
    }
    const std::shared_ptr<Batch> batch = open;
    ++batch->calls;

    std::exception_ptr failure;
    bool changed = false;
    try {
        RecordTransaction records(writing);
        work(records);
        changed = records.HasChanges();
        auto changes = records.Commit();
        batch->changes.insert(batch->changes.end(), std::make_move_iterator(changes.begin()),
                              std::make_move_iterator(changes.end()));
        batch->wrote = batch->wrote || changed;
    } catch (const StoreFull&) {
        writable = false;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    --coming;

    if (!writing.InTransaction()) {
        // The failure took the whole transaction with it, and the changes of the calls before this one.
        batch->failure =
            failure ? failure : std::make_exception_ptr(std::runtime_error("The store lost a transaction."));
        batch->done = true;
        open.reset();
        committed.notify_all();
    } else if (coming == 0 || batch->calls >= largestBatch) {
        CommitOpenBatch(held);
    }

    if (failure) std::rethrow_exception(failure);
    committed.wait(held, [&] { return batch->done; });
    if (!batch->failure) return;

    held.unlock();
    if (changed) std::rethrow_exception(batch->failure);
    RunReading(work, batch->failure);
}

void CommitGroup::CommitOpenBatch(std::unique_lock<std::recursive_mutex>& held) {
    const std::shared_ptr<Batch> batch = std::exchange(open, nullptr);
    const auto fail = [&](std::exception_ptr failure) {
        batch->failure = std::move(failure);
        batch->done = true;
        committed.notify_all();
    };
    try {
        writing.CommitUnsynced();
    } catch (const StoreFull&) {
        writable = false;
        return fail(std::current_exception());
    } catch (...) {
        return fail(std::current_exception());
    }
    try {
        announce(batch->changes);
    } catch (const std::exception& error) {
        // Committed already: a listener that could not be told must not fail the calls that made the change.
        Log::Error("[Server] The changes could not be announced: {}", error.what());
    }
    const std::uint64_t number = ++committedBatches;

    held.unlock();
    std::exception_ptr failure;
    try {
        SyncUpTo(number);
    } catch (const StoreFull&) {
        writable = false;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (writing.LogPages() >= kCheckpointPages && checkpointLock.try_lock()) {
        const std::scoped_lock copying(std::adopt_lock, checkpointLock);
        try {
            checkpointer.Checkpoint();
        } catch (const std::exception& error) {
            // The log only grows until the next one: nothing is lost.
            Log::Warning("[Server] {}", error.what());
        }
    }
    held.lock();
    if (failure) return fail(failure);
    if (batch->wrote) writable = true;
    batch->done = true;
    committed.notify_all();
}

void CommitGroup::SyncUpTo(std::uint64_t batch) {
    const std::scoped_lock syncing(syncLock);
    if (syncedBatches >= batch) return;
    // Every batch up to this one had its commit made before the wait begins, so the wait covers them all.
    const std::uint64_t target = committedBatches;
    writing.SyncLog();
    syncedBatches = target;
}

void CommitGroup::RunReading(const std::function<void(RecordTransaction& records)>& work,
                             std::exception_ptr failure) {
    const std::scoped_lock held(readingLock);
    RecordTransaction records(reading);
    work(records);
    if (records.HasChanges()) std::rethrow_exception(failure);
}

} // namespace varelon::server
