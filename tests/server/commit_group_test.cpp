#include "server/commit_group.h"
#include "server/function_failure.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <thread>

namespace varelon {
namespace {

using server::CommitGroup;
using server::RecordChange;
using server::RecordTransaction;
using server::Store;
using server::StoreAccess;

/// A store, a store that reads beside it, and the group that commits for both, with every announcement kept.
struct Group {
    Group() : file(folder / "backend.sqlite"), writing(file), reading(file, StoreAccess::Reading) {}

    /// The record's value as a store opened afresh finds it: what is on disk.
    Json Stored(const std::string& path) {
        Store again(file);
        RecordTransaction records(again);
        return records.Read(path);
    }

    TempFolder folder;
    std::filesystem::path file;
    Store writing;
    Store reading;
    std::recursive_mutex lock;
    std::vector<std::vector<std::string>> announced;
    CommitGroup group{writing, reading, lock,
                      [this](const std::vector<RecordChange>& changes) {
                          std::vector<std::string> records;
                          for (const auto& change : changes)
                              records.push_back(change.record);
                          announced.push_back(records);
                      },
                      256};
};

TEST(CommitGroup, ACallThatFailsTakesBackOnlyItsOwnChangesAndTheCallsCommittedWithItStay) {
    Group store;
    constexpr int kThreads = 8;
    constexpr int kCalls = 20;
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&store, thread] {
            for (int call = 0; call < kCalls; ++call) {
                // Every other call writes its own record and then fails.
                const auto write = [&](RecordTransaction& records) {
                    records.Write(fmt::format("wallet/t{}-{}/gems", thread, call), call);
                    if (call % 2 == 1) server::FailInvalidArgument("Refused after writing.");
                };
                if (call % 2 == 1) {
                    EXPECT_THROW(store.group.Run(write), server::FunctionFailure);
                } else {
                    store.group.Run(write);
                }
            }
        });
    }
    threads.clear();

    for (int thread = 0; thread < kThreads; ++thread) {
        for (int call = 0; call < kCalls; ++call) {
            const Json expected = call % 2 == 1 ? Json() : Json(call);
            EXPECT_EQ(store.Stored(fmt::format("wallet/t{}-{}/gems", thread, call)), expected);
        }
    }
    // The calls of the threads shared commits, which announced their changes together.
    std::size_t largest = 0;
    for (const auto& commit : store.announced)
        largest = std::max(largest, commit.size());
    EXPECT_GT(largest, 1U);
}

TEST(CommitGroup, WhatReadsSeesNoChangeBeforeItsCommitAndTheLogStopsGrowing) {
    Group store;
    store.group.Run([&](RecordTransaction& records) {
        records.Write("wallet/first/gems", 1);
        store.group.Read([](Store& reading) {
            EXPECT_EQ(reading.ReadRecord(server::RecordSpace::Tree, "wallet/first"), std::nullopt);
        });
    });
    store.group.Read([](Store& reading) {
        EXPECT_EQ(reading.ReadRecord(server::RecordSpace::Tree, "wallet/first"), R"({"gems":1})");
    });

    // Some 3,000 pages of commits: the log is copied into the store as it goes, and begins again.
    const auto page = [](int commit) { return std::string(16 * 1024, static_cast<char>('a' + commit % 26)); };
    for (int commit = 0; commit < 600; ++commit) {
        store.group.Run(
            [&](RecordTransaction& records) { records.Write("player/first/page", page(commit)); });
    }
    EXPECT_LT(std::filesystem::file_size(store.file.string() + "-wal"), 1500 * 4096);
    EXPECT_EQ(store.Stored("player/first/page"), Json(page(599)));
}

} // namespace
} // namespace varelon
