/*
 * These tests pin down who may touch which record and how record paths are read and changed. A
 * path is first split into segments, which then serve both the access check and the walk through
 * the JSON, so a key that could alter a path has to be refused before either.
 */
#include "server/access_rules.h"
#include "server/record_path.h"

#include <gtest/gtest.h>

namespace varelon::server {
namespace {

TEST(AccessRules, APlayerReadsTheirOwnAndTheGlobalRecordsAndWritesOnlyWhatTheClientKeeps) {
    struct Case {
        const char* path;
        bool read;
        bool write;
    };
    // The player is "me" throughout. Three groups follow: records the client may read and write,
    // records it may just read, and paths closed to it, among them another player's records and a
    // root named without a player.
    const Case cases[] = {
        {"wallet/me", true, true},
        {"wallet/me/gems", true, true},
        {"player/me", true, true},
        {"backpack/me", true, true},
        {"mailbox/me", true, true},
        {"tutorialdata/me", true, true},
        {"playerbonus/me", true, true},
        {"team/me", true, true},
        {"metadata/me", true, true},
        {"map/me", true, false},
        {"hearts/me", true, false},
        {"friendlist/me", true, false},
        {"purchasehistory/me", true, false},
        {"achievements/me", true, false},
        {"client", true, false},
        {"store/items", true, false},
        {"liveStore", true, false},
        {"wallet/you", false, false},
        {"map/you", false, false},
        {"wallet", false, false},
        {"leaderboard/me", false, false},
    };
    for (const auto& [path, read, write] : cases) {
        const auto segments = SplitPath(path);
        // Stops the test on a path that doesn't split, as the segments are dereferenced below.
        ASSERT_TRUE(segments) << path;
        EXPECT_EQ(MayAccess(Access::Read, *segments, "me"), read) << path;
        EXPECT_EQ(MayAccess(Access::Write, *segments, "me"), write) << path;
        // An empty player ID stands for nobody signed in, which closes even the global records.
        EXPECT_FALSE(MayAccess(Access::Read, *segments, "")) << path << " without a sign-in";
    }
}

TEST(RecordPaths, AKeyCannotChangeThePathItIsPartOf) {
    for (const char* unsafe : {"", ".", "..", "a.b", "a#b", "a$", "[0]", "a/b", "a\\b", "a\nb", "\x7f"}) {
        EXPECT_FALSE(IsSafeKey(unsafe)) << unsafe;
    }
    EXPECT_TRUE(IsSafeKey("3f2a-9c"));
    EXPECT_FALSE(SplitPath("wallet/../player/x"));
    EXPECT_FALSE(SplitPath("wallet//x"));
    // One slash at either end is dropped, while an empty segment in the middle makes the whole
    // path invalid.
    EXPECT_EQ(SplitPath("/wallet/x/"), (PathSegments{"wallet", "x"}));
}

TEST(RecordPaths, AWriteInsideAListKeepsTheListAndARemovalPrunesEmptyParents) {
    Json record = Json::Parse(R"({"items":[{"n":1},{"n":2}],"deep":{"only":{"leaf":1}}})");
    const PathSegments element{"items", "1", "n"};
    SetNodeAt(record, element, 5);
    const PathSegments leaf{"deep", "only", "leaf"};
    // Writing null removes the leaf. That empties "only", and then "deep", so both go too.
    SetNodeAt(record, leaf, Json());

    EXPECT_EQ(record.ToString(), R"({"items":[{"n":1},{"n":5}]})");
    EXPECT_EQ(*NodeAt(record, element), Json(5));
    EXPECT_EQ(NodeAt(record, leaf), nullptr);

    // Past its end, or by a name, a list becomes an object of its elements, all of them kept.
    const PathSegments past{"items", "3"};
    SetNodeAt(record, past, 7);
    const PathSegments named{"items", "x"};
    SetNodeAt(record, named, Json());
    // The list had two elements, so index 3 turns it into an object with keys 0, 1 and 3; the gap
    // at 2 isn't filled. Removing the missing "x" adds nothing.
    EXPECT_EQ(record.ToString(), R"({"items":{"0":{"n":1},"1":{"n":5},"3":7}})");
}

} // namespace
} // namespace varelon::server
