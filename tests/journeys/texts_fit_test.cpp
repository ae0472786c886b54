/*
 * Checks the game's texts in British English and French. DeviceLanguage sets the locale in the
 * environment before a game is created and puts the old one back afterwards. EveryScreen replays
 * each screenshot situation and gathers layout faults over the window shapes, while TextsFit
 * compares particular labels with the wording and digit grouping of the language. Both take the
 * locale as a test parameter, and the locale must be in place before the game starts.
 */
#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/templates.h"
#include "platform/widgets/graphics/label.h"
#include "screenshots/shots.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/layout_audit.h"
#include "ui/friends/friends_entries.h"
#include "ui/options/about_widgets.h"
#include "ui/victory/victory_panel.h"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {
namespace {

using namespace testing;

/// The game as a device set to that language launches it.
class DeviceLanguage {
public:
    explicit DeviceLanguage(const char* locale) {
        // Copied into a string, because the pointer from getenv may no longer be valid after
        // setenv.
        if (const char* before = std::getenv("LC_ALL")) previous = before;
        setenv("LC_ALL", locale, 1);
    }

    DeviceLanguage(const DeviceLanguage&) = delete;
    DeviceLanguage& operator=(const DeviceLanguage&) = delete;

    ~DeviceLanguage() {
        // An unset variable differs from an empty one, so it is removed again rather than set to
        // nothing.
        if (previous) {
            setenv("LC_ALL", previous->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }

private:
    std::optional<std::string> previous;
};

constexpr const char* kLanguages[] = {"en_GB.UTF-8", "fr_FR.UTF-8"};

/// Every situation that `make screenshots` takes, in each language.
class EveryScreen : public TestWithParam<std::tuple<std::size_t, const char*>> {
public:
    const Shot& shot = Shots()[std::get<0>(GetParam())];
    DeviceLanguage language{std::get<1>(GetParam())};
};

TEST_P(EveryScreen, ShowsNoTextOrButtonAmissInAnyShapeOfWindow) {
    // Empty until Play fills it. As a local it is destroyed before the fixture's language, so the
    // game lives wholly within its locale.
    std::optional<GameDriver> game;
    Play(shot, game);

    // Faults are collected over all shapes and reported together at the end. Each carries its
    // shape, as in "720x1280: ...", so the same fault in two shapes gives two entries, and a
    // repeat within one shape gives one.
    std::set<std::string> found;
    const auto look = [&found](Vec2 shape) {
        for (const std::string& fault : LayoutFaults()) {
            found.insert(fmt::format("{:.0f}x{:.0f}: {}", shape.x, shape.y, fault));
        }
    };
    look(shot.size);
    // A sheet of samples is seen by developers only, in its own shape.
    if (std::ranges::find(kWindowShapes, shot.size) != kWindowShapes.end()) {
        for (const Vec2 shape : kWindowShapes) {
            // The shot's own shape was looked at before any resizing.
            if (shape == shot.size) continue;
            game->Resize(shape);
            look(shape);
        }
    }
    EXPECT_THAT(found, IsEmpty()) << fmt::format("{}", fmt::join(found, "\n"));
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, EveryScreen,
                         Combine(Range<std::size_t>(0, Shots().size()), ValuesIn(kLanguages)),
                         [](const TestParamInfo<EveryScreen::ParamType>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "fr_FR.UTF-8" is cut to "fr" and a shot's name ends in "_fr".
                             const std::string_view locale = std::get<1>(info.param);
                             return fmt::format("{}_{}", Shots()[std::get<0>(info.param)].name,
                                                locale.substr(0, 2));
                         });

class TextsFit : public TestWithParam<const char*> {
public:
    // Declared before the game, since members are built in this order and destroyed in reverse:
    // the locale is set when the game starts and restored after it has gone.
    DeviceLanguage language{GetParam()};
    std::optional<GameDriver> game{std::in_place, Vec2{720, 1280}};

    void Present(PanelType panel) {
        MessageCenter::QueueMessage<MessageID::PresentScreen>(panel);
        game->Wait(1.7);
    }
};

TEST_P(TextsFit, TheAccountAndTheCreditsSpeakTheLanguageOfTheDevice) {
    const bool french = std::string_view(GetParam()).starts_with("fr");
    OpenTheMap(*game);
    EXPECT_EQ(game->Find("PlayerProvider").Require<Label>().Text(),
              french ? "Compte local" : "Device account");

    // A row of the friends' leaderboard groups the digits of its score as the language does.
    Node& row = TemplateRef("FriendsLeaderboardEntry").Instantiate(game->Find("PlayerProvider"));
    auto& entry = row.Require<LeaderboardList_Entry>();
    entry.SetEntryData(LeaderboardData{.PlayerName = "Ann", .PlayerScore = 1234567});
    // French groups digits with U+202F, a narrow no-break space, which looks like an ordinary
    // space but doesn't compare equal to one.
    EXPECT_EQ(entry._scoreText->Text(), french ? "1\u202f234\u202f567" : "1,234,567");

    // So do the victory panel's leaderboard rows and its score once it has counted up.
    Node& victoryRow = TemplateRef("victory-leaderboard-row").Instantiate(game->Find("PlayerProvider"));
    auto& victoryEntry = victoryRow.Require<VictoryLeaderboard_Entry>();
    victoryEntry.SetEntryData(LeaderboardData{.PlayerName = "Ann", .PlayerScore = 1234567});
    EXPECT_EQ(victoryEntry.scoreText->Text(), french ? "1\u202f234\u202f567" : "1,234,567");
    EXPECT_FALSE(victoryEntry.nameText->format.markup) << "another player's name is shown as written";
    auto& score = victoryRow.Add<VictoryScoreDisplay>();
    // The score display borrows the row's label, which still holds 1234567, so reading 98765
    // afterwards shows that the animation wrote it.
    score.scoreText = victoryEntry.scoreText;
    score.scoreAnimationDuration = 0.5f;
    score.Setup(98765, std::array<std::int64_t, 3>{1, 2, 3});
    score.PlayScoreAnim();
    // Twice the half second of the animation, so the final number is read and not one on the way
    // up.
    game->Wait(1);
    EXPECT_EQ(victoryEntry.scoreText->Text(), french ? "98\u202f765" : "98,765");

    Present(PanelType::Credits);
    const std::vector<CreditsPanel*> credits = SceneManager::Current().FindAll<CreditsPanel>();
    ASSERT_EQ(credits.size(), 1u);
    const std::string text = credits[0]->creditsLabel->Text();
    for (const char* english : {"Made with", "Lettering", "its own team", "MIT licence"}) {
        // One comparison serves both languages: the words must be absent when french is true and
        // present when it is false. The loop below turns this round for the French words.
        EXPECT_EQ(text.find(english) == std::string::npos, french) << english << " in\n" << text;
    }
    for (const char* words : {"Réalisé avec", "Typographie", "licence MIT"}) {
        EXPECT_EQ(text.find(words) != std::string::npos, french) << words << " in\n" << text;
    }
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, TextsFit, ValuesIn(kLanguages));

} // namespace
} // namespace varelon
