/*
 * Checks version numbers: lenient parsing from text, ordering field by field, and strict decoding
 * from a binary file.
 */
#include "core/version/version_helper.h"
#include "platform/engine/engine.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

TEST(Versions, ParsingTakesWhatItCanAndNeverFails) {
    // An unreadable field becomes 0 without shifting the others, and a fifth field is ignored. The
    // first field overflows at 9999999999 while the fourth holds it, but a negative fourth field
    // turns into 0.
    const std::pair<const char*, const char*> cases[] = {
        {"", "v0.0.0.0"},
        {"v", "v0.0.0.0"},
        {"1.4", "v1.4.0.0"},
        {"v2.0.7.123", "v2.0.7.123"},
        {"1.x.3", "v1.0.3.0"},
        {"v1.2.3 (r45)", "v1.2.3.0"},
        {" 1 .+2.-3.-4.5", "v1.2.-3.0"},
        {"9999999999.1.1.9999999999", "v0.1.1.9999999999"},
    };
    for (const auto& [text, full] : cases) {
        EXPECT_EQ(VersionNumber::Parse(text).FullVersion(), full) << text;
    }
    EXPECT_EQ(VersionHelper::CurrentVersion().VersionString(), Engine::AppVersion());
}

TEST(Versions, TheFirstFieldThatDiffersDecides) {
    EXPECT_GT(VersionNumber::Parse("1.5.0.10"), VersionNumber::Parse("1.4.9.20"));
    // Fields compare as numbers; as text, 1.10 would come before 1.9.
    EXPECT_LT(VersionNumber::Parse("1.9"), VersionNumber::Parse("1.10"));
}

TEST(Versions, AVersionFileIsTwentyLittleEndianBytes) {
    // Three fields of four bytes and one of eight: 2 + 1*256 = 258, and the 1 in the fifth byte of
    // the last field is 2^32.
    Bytes file{1, 0, 0, 0, 2, 1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(VersionHelper::Convert(file).FullString(), "v1.258.3 (r4294967296)");

    file.pop_back();
    EXPECT_THROW(VersionHelper::Convert(file), std::invalid_argument);
}

} // namespace
} // namespace varelon
