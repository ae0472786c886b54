/*
 * Tests the story panel in a driven game: how an episode's price text becomes a cost, how level
 * completions become tickets, and how one launch call first buys an episode and later plays it.
 * The fixture opens the map and records the id of each dialog asked for, which tells a buying tap
 * from a playing one. Tickets are read from the wallet service, where the tests also top them up.
 */
#include "backend/caches/record_handlers.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "ui/story/story_sequence_panel.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace varelon {
namespace {

using namespace testing;

// The whole text has to read as a non-negative whole number: the trailing space in "2 " is enough
// to make it cost 3, while "0" reads well and stays free.
TEST(StoryPrices, AnEpisodeCostsItsPriceReadAsANumberOrThreeWhenItDoesNotRead) {
    const struct {
        const char* price;
        std::uint64_t cost;
    } cases[] = {{"2", 2}, {"0", 0}, {"12", 12}, {"", 3}, {"two", 3}, {"2 ", 3}, {"-1", 3}, {"1.5", 3}};
    for (const auto& c : cases) {
        StoryChapterData::Episode episode;
        episode.Price = c.price;
        EXPECT_EQ(StorySequencePanel::PriceOf(episode), c.cost) << '"' << c.price << '"';
    }
}

struct StoryPanel : Test {
    StoryPanel() {
        OpenTheMap(game);
        MessageCenter::AddListener<MessageID::ShowDialog>(
            listener, [this](const std::string& id) { played.push_back(id); });
    }

    StorySequencePanel& Panel() {
        return game.Find("StoryPanel").Require<StorySequencePanel>();
    }

    std::uint64_t Tickets() {
        return game.Service<IWalletHandler>().GetData().ticketCurrency;
    }

    GameDriver game;
    Owner listener;
    std::vector<std::string> played;
};

TEST_F(StoryPanel, EachLevelCompletedForTheFirstTimeGrantsOneTicketWhetherOrNotThePanelIsShown) {
    const std::uint64_t before = Tickets();
    MessageCenter::QueueMessage<MessageID::CompletedLevelFirstTime>(std::string());
    MessageCenter::QueueMessage<MessageID::CompletedLevelFirstTime>(std::string());
    game.Wait(0.2);
    EXPECT_EQ(Tickets(), before + 2);
}

TEST_F(StoryPanel, ExactlyEnoughTicketsBuyAnEpisodeAndAnUnlockedOnePlaysWithoutSpending) {
    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::StorySequence);
    game.Wait(0.6);
    StorySequencePanel& panel = Panel();
    const StoryChapterData::Episode episode = panel.CurrentChapter()->Object().Episodes[5];
    const std::uint64_t price = StorySequencePanel::PriceOf(episode);
    // Also guards the top-up below, where an unsigned price smaller than the balance would wrap
    // round to a huge grant.
    ASSERT_GT(price, Tickets()) << "the last episode of a chapter should cost more than a new player holds";

    panel.GUI_LaunchSequence(5);
    EXPECT_TRUE(game.IsShown("StoryPanel/Episode6/Face/Lock")) << "too few tickets buy nothing";
    game.Service<IWalletHandler>().IncreaseTickets(price - Tickets());
    panel.GUI_LaunchSequence(5);
    game.Wait(0.2);
    EXPECT_EQ(Tickets(), 0u);
    EXPECT_FALSE(game.IsShown("StoryPanel/Episode6/Face/Lock"));
    EXPECT_TRUE(game.Service<ITutorialDataHandler>().GetTutorialSeen(episode.EpisodeID));
    EXPECT_THAT(played, IsEmpty()) << "the buying tap plays nothing";

    // Five tickets in hand make a second charge visible, which an empty wallet could not show.
    game.Service<IWalletHandler>().IncreaseTickets(5);
    panel.GUI_LaunchSequence(5);
    game.Wait(0.2);
    EXPECT_EQ(Tickets(), 5u);
    EXPECT_THAT(played, ElementsAre(episode.DialogAsset));
}

} // namespace
} // namespace varelon
