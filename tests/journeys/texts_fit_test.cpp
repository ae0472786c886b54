#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/templates.h"
#include "platform/render/drawing/draw_state.h"
#include "platform/widgets/graphics/label.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "ui/friends/friends_entries.h"
#include "ui/options/about_widgets.h"
#include "ui/victory/victory_panel.h"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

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

/// A text shrunk to about half its full size stands out beside its neighbours, and soon reads badly.
constexpr float kLeastShare = 0.55f;
/// What the lines may stick out of their box by, for the rounding of the pen.
constexpr float kSlack = 1;

/// Each text in view that runs out of its box or is shrunk too far, with the node that shows it.
std::set<std::string> Misfits() {
    std::set<std::string> misfits;
    for (const Label* label : SceneManager::Current().FindAll<Label>()) {
        // What a player wrote is theirs to make long.
        if (label->Text().empty() || !label->format.markup) continue;
        if (DrawStateOf(label->GetNode()).alpha <= 0) continue;

        const TextLayout& layout = label->Layout();
        const Rect box = label->GetRect().Bounds();
        const Rect& lines = layout.Bounds();
        const bool sticksOut = lines.min.x < box.min.x - kSlack || lines.max.x > box.max.x + kSlack ||
                               lines.min.y < box.min.y - kSlack || lines.max.y > box.max.y + kSlack;
        const float share = label->format.autoSize ? layout.FontSize() / label->format.maxSize : 1;
        if (sticksOut || share < kLeastShare) {
            misfits.insert(fmt::format("{} \"{}\" at {:.0f} of {:.0f}{}", label->GetNode().Path(),
                                       label->Text(), layout.FontSize(), label->format.maxSize,
                                       sticksOut ? ", out of its box" : ""));
        }
    }
    return misfits;
}

class TextsFit : public TestWithParam<const char*> {
public:
    TextsFit() {
        if (const char* before = std::getenv("LC_ALL")) locale = before;
        // As a device set to that language launches it.
        setenv("LC_ALL", GetParam(), 1);
        game.emplace(Vec2{720, 1280});
    }

    ~TextsFit() override {
        game.reset();
        if (locale) {
            setenv("LC_ALL", locale->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }

    /// Panels that stay open under the next are looked at again, so each misfit is told once.
    void Look() {
        found.merge(Misfits());
    }

    void Present(PanelType panel) {
        MessageCenter::QueueMessage<MessageID::PresentScreen>(panel);
        game->Wait(1.7);
        Look();
    }

    std::optional<std::string> locale;
    std::optional<GameDriver> game;
    std::set<std::string> found;
};

TEST_P(TextsFit, EveryPanelsTextsFitTheirBoxesAtAReadableSize) {
    game->WaitFor("the welcome", [&] { return game->IsShown("Welcome/Start"); });
    Look();
    game->Tap("Welcome/Start");
    game->Tap("Digit3");
    game->Tap("Digit4");
    Look();
    game->Tap("AgeQuestion/Continue");
    game->WaitFor("the privacy choice", [&] { return game->IsShown("PrivacyChoice/Confirm"); });
    Look();

    game.emplace(Vec2{720, 1280});
    OpenTheMap(*game);
    Look();
    for (const PanelType panel :
         {PanelType::Options, PanelType::Hearts, PanelType::StageSelect, PanelType::OutOfHearts,
          PanelType::FriendList, PanelType::UserProfile, PanelType::Mailbox, PanelType::Inventory,
          PanelType::CharmInventory, PanelType::ItemInventory, PanelType::CharmSelection, PanelType::GameShop,
          PanelType::ItemStore, PanelType::MoneyStore, PanelType::Credits}) {
        Present(panel);
    }

    game.emplace(Vec2{720, 1280});
    OpenTheFirstLevel(*game);
    game->Wait(4);
    if (game->IsShown("CloseHint")) game->Tap("CloseHint");
    game->Tap("Pause");
    game->Wait(1.7);
    Look();
    for (const PanelType panel : {PanelType::AlmostDefeat, PanelType::Defeat, PanelType::GameOver}) {
        Present(panel);
    }

    EXPECT_THAT(found, IsEmpty()) << fmt::format("{}", fmt::join(found, "\n"));
}

TEST_P(TextsFit, TheAccountAndTheCreditsSpeakTheLanguageOfTheDevice) {
    const bool french = std::string_view(GetParam()).starts_with("fr");
    OpenTheMap(*game);
    EXPECT_EQ(game->Find("PlayerProvider").Require<Label>().Text(),
              french ? "Compte local" : "Device account");

    // A row of the friends' leaderboard groups the digits of its score as the language does.
    Node& row = TemplateRef("FriendsLeaderboardEntry").Instantiate(game->Find("PlayerProvider"));
    auto& entry = row.Require<LeaderboardList_Entry>();
    entry.SetEntryData(LeaderboardData{.PlayerName = "Ann", .PlayerScore = 1234567});
    EXPECT_EQ(entry._scoreText->Text(), french ? "1\u202f234\u202f567" : "1,234,567");

    // So do the victory panel's leaderboard rows and its score once it has counted up.
    Node& victoryRow = TemplateRef("victory-leaderboard-row").Instantiate(game->Find("PlayerProvider"));
    auto& victoryEntry = victoryRow.Require<VictoryLeaderboard_Entry>();
    victoryEntry.SetEntryData(LeaderboardData{.PlayerName = "Ann", .PlayerScore = 1234567});
    EXPECT_EQ(victoryEntry.scoreText->Text(), french ? "1\u202f234\u202f567" : "1,234,567");
    EXPECT_FALSE(victoryEntry.nameText->format.markup) << "another player's name is shown as written";
    auto& score = victoryRow.Add<VictoryScoreDisplay>();
    score.scoreText = victoryEntry.scoreText;
    score.scoreAnimationDuration = 0.5f;
    score.Setup(98765, std::array<std::int64_t, 3>{1, 2, 3});
    score.PlayScoreAnim();
    game->Wait(1);
    EXPECT_EQ(victoryEntry.scoreText->Text(), french ? "98\u202f765" : "98,765");

    Present(PanelType::Credits);
    const std::vector<CreditsPanel*> credits = SceneManager::Current().FindAll<CreditsPanel>();
    ASSERT_EQ(credits.size(), 1u);
    const std::string text = credits[0]->creditsLabel->Text();
    for (const char* english : {"Made with", "Lettering", "its own team", "MIT licence"}) {
        EXPECT_EQ(text.find(english) == std::string::npos, french) << english << " in\n" << text;
    }
    for (const char* words : {"Réalisé avec", "Typographie", "licence MIT"}) {
        EXPECT_EQ(text.find(words) != std::string::npos, french) << words << " in\n" << text;
    }
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, TextsFit, Values("en_GB.UTF-8", "fr_FR.UTF-8"));

} // namespace
} // namespace varelon
