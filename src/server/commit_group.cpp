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
    std::unique_lock held(lock);
    // A full batch waits for the disk's wait before it: its calls join the next one.
    committed.wait(held, [&] { return !open || open->calls < largestBatch; });
    if (!open) {
        writing.Begin();
        open = std::make_shared<Batch>();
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

    if (!writing.InTransaction()) {
        // The failure took the whole transaction with it, and the changes of the calls before this one.
        open.reset();
        Finish(*batch, failure
                           ? failure
                           : std::make_exception_ptr(std::runtime_error("The store lost a transaction.")));
    }
    // While the disk takes the commit before, the calls that come meanwhile join this one; the first of
    // them to find the disk free commits it for all.
    if (!syncing && open == batch) CommitOpenBatch(held);
    if (failure) std::rethrow_exception(failure);
    if (!batch->done && !batch->led) {
        // The first call to wait for the batch commits it when the disk is free.
        batch->led = true;
        while (!batch->done) {
            committed.wait(held, [&] { return batch->done || (!syncing && open == batch); });
            if (!batch->done) CommitOpenBatch(held);
        }
    }
    // The others wait without the lock, so that waking them does not hold up the calls that need it.
    held.unlock();
    batch->done.wait(false);
    if (!batch->failure) return;

    if (changed) std::rethrow_exception(batch->failure);
    RunReading(work, batch->failure);
}

void CommitGroup::CommitOpenBatch(std::unique_lock<std::recursive_mutex>& held) {
    const std::shared_ptr<Batch> batch = std::exchange(open, nullptr);
    const auto fail = [&](std::exception_ptr failure) { Finish(*batch, std::move(failure)); };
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

    syncing = true;
    held.unlock();
    std::exception_ptr failure;
    try {
        // A commit that changed nothing has nothing to wait for.
        if (batch->wrote) writing.SyncLog();
    } catch (const StoreFull&) {
        writable = false;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (writing.LogPages() >= kCheckpointPages) {
        try {
            checkpointer.Checkpoint();
        } catch (const std::exception& error) {
            // The log only grows until the next one: nothing is lost.
            Log::Warning("[Server] {}", error.what());
        }
    }
    held.lock();
    syncing = false;
    if (failure) return fail(failure);
    if (batch->wrote) writable = true;
    Finish(*batch, nullptr);
    // A batch that no call waits for holds only calls that failed, and nothing to store: it is ended here
    // rather than left open until the next call.
    if (open && !open->led) CommitOpenBatch(held);
}

void CommitGroup::Finish(Batch& batch, std::exception_ptr failure) {
    batch.failure = std::move(failure);
    batch.done = true;
    batch.done.notify_all();
    committed.notify_all();
}

void CommitGroup::RunReading(const std::function<void(RecordTransaction& records)>& work,
                             std::exception_ptr failure) {
    const std::scoped_lock held(readingLock);
    RecordTransaction records(reading);
    work(records);
    if (records.HasChanges()) std::rethrow_exception(failure);
}

} // namespace varelon::server
