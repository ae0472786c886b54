#include "platform/device/device_locale.h"
#include "platform/device/system_info.h"
#include "platform/device/url_opener.h"
#include "platform/library/disk/files.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <thread>

namespace varelon {
namespace {

using Device = EngineTest;

TEST_F(Device, TheLocaleNameGivesLanguageAndCountry) {
    using enum SystemLanguage;
    // Encoding and modifier are dropped, the country decides between the two kinds of Chinese, and
    // an unknown language keeps its country. C, POSIX and an empty name count as English without a
    // country.
    const std::tuple<const char*, SystemLanguage, const char*> cases[] = {
        {"fr_CA.UTF-8", French, "CA"},      {"de_DE@euro", German, "DE"}, {"zh_TW", ChineseTraditional, "TW"},
        {"zh_CN", ChineseSimplified, "CN"}, {"es", Spanish, ""},          {"cy_GB", Unknown, "GB"},
        {"C.UTF-8", English, ""},           {"POSIX", English, ""},       {"", English, ""},
    };
    for (const auto& [name, language, country] : cases) {
        EXPECT_EQ(DeviceLocale::Parse(name).Language(), language) << name;
        EXPECT_EQ(DeviceLocale::Parse(name).countryCode, country) << name;
    }
}

TEST_F(Device, FreeSpaceIsKnownForAFolderThatIsYetToBeMade) {
    EXPECT_GT(FreeDiskBytes(folder / "not/yet"), 0);
}

TEST_F(Device, OnlyWebAndMailLinksAreOpened) {
    std::vector<std::string> opened;
    ReplaceUrlOpener([&](const std::string& url) { opened.push_back(url); });

    // The scheme is compared whole, so httpx does not pass as http, and a line break rules out an
    // otherwise good link.
    for (const char* url : {"file:///etc/passwd", "--help", "/bin/sh", "httpx://a", "http://a/\nb", ""}) {
        EXPECT_FALSE(OpenUrl(url)) << url;
    }
    EXPECT_TRUE(OpenUrl("HTTPS://a.example"));
    EXPECT_TRUE(OpenUrl("mailto:a@b.example"));
    EXPECT_THAT(opened, testing::ElementsAre("HTTPS://a.example", "mailto:a@b.example"));
}

TEST_F(Device, TheDesktopGetsTheUrlAsOneUntouchedArgument) {
    const std::string url = "https://a.example/?q=$(id) 'x';&";
    const std::string usualPath = std::getenv("PATH");
    // With only the empty folder to search, no xdg-open is found and the first call must fail.
    setenv("PATH", folder.Path().c_str(), 1);

    EXPECT_FALSE(OpenUrl(url));
    // Each argument gets its own brackets, so a split link would show. The second file appears
    // only once the log is complete.
    WriteFileAtomically(folder / "xdg-open",
                        "#!/bin/sh\nprintf '[%s]' \"$@\" > \"$0.log\"\n: > \"$0.done\"\n");
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    EXPECT_TRUE(OpenUrl(url));
    setenv("PATH", usualPath.c_str(), 1);

    for (int tries = 0; tries < 2000 && !exists(folder / "xdg-open.done"); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(ReadTextFile(folder / "xdg-open.log"), "[" + url + "]");
}

} // namespace
} // namespace varelon
