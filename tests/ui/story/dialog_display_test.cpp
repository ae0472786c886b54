/*
 * Plays story dialogs in a running game, on the map and in a level, and checks what the player
 * sees and what is left behind. Dialogs queues ShowDialog to open one and collects the
 * DialogComplete and ShowTutorial messages that come back; the tests tap the display's nodes by
 * path in between. The shown index tells where a dialog stands: -1 during the title, then 0 for
 * the first line. Messages are delivered and entrances played only as game time passes, so waits
 * are part of the steps and not mere padding. The map tests look at speakers, movement, layout,
 * failed loads and tutorials, the level tests at the board's input locks.
 */
#include "backend/caches/record_handlers.h"
#include "board/input/grid_input.h"
#include "content/assets/asset_loader.h"
#include "content/assets/asset_manager.h"
#include "content/audio/sound_player.h"
#include "content/bundles/data_bundle.h"
#include "content/localization/components/localized_string.h"
#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "platform/device/system_language.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/node.h"
#include "platform/widgets/ui_rect.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "ui/dialogs/dialog_actor_display.h"
#include "ui/dialogs/dialog_data.h"
#include "ui/dialogs/dialog_display.h"
#include "ui/tutorials/tutorial_display.h"
#include "ui/tutorials/tutorial_event.h"

#include <gmock/gmock.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace varelon {
namespace {

using namespace testing;

/// "SoundEffectData/StoryDialogOpen".
constexpr const char* kOpenSound = "63578072229144ec85b13a0190bb5018";

// Finds an asset's id by its readable name in the packed data. A wrong name throws here, so it
// cannot pass for a dialog that fails to load.
template <class T>
std::string GuidOf(std::string_view type, std::string_view name) {
    const auto asset = DataBundle::OpenPacked()->Load<T>(DataBundle::AssetPath(type, name));
    if (!asset) throw std::runtime_error(fmt::format("There is no {}/{}.", type, name));
    return asset->ObjectID();
}

std::string Dialog(std::string_view name) {
    return GuidOf<DialogData>("DialogData", name);
}

// An actor asset is one face of a character: PibboHappy and PibboWorried have different ids, and
// so are looked up separately in the display.
std::string Actor(std::string_view name) {
    return GuidOf<DialogActorData>("DialogActorData", name);
}

/// Opens a dialog, and hears what the dialog display says on the bus.
struct Dialogs {
    // The callbacks hold `this`, so the object has to stay in place for as long as `listener`
    // keeps them registered.
    explicit Dialogs(GameDriver& game) : game(game) {
        MessageCenter::AddListener<MessageID::DialogComplete>(
            listener, [this](const std::string& id) { ended.push_back(id); });
        MessageCenter::AddListener<MessageID::ShowTutorial>(
            listener, [this](const std::string& id) { tutorials.push_back(id); });
    }

    DialogDisplay& Display() {
        return game.Service<DialogDisplay>();
    }

    // The message is only queued, so the dialog opens during the wait. The default is short enough
    // that a titled dialog is still at its title afterwards.
    void Open(const std::string& id, double settle = 0.3) {
        MessageCenter::QueueMessage<MessageID::ShowDialog>(id);
        game.Wait(settle);
    }

    /// Lets the title go by, and the first line come in.
    void OpenPastTitle(const std::string& id) {
        Open(id);
        game.WaitFor("the first line", [this] { return Display().ShownDialogIndex() == 0; });
        // Lets the entrance finish. Without it the next tap would only complete the entrance and
        // leave the index at 0.
        game.Wait(0.5);
    }

    GameDriver& game;
    // Owns both registrations; the tests also start their asset loads on it.
    Owner listener;
    // Ids in the order in which they ended. Nothing clears this between dialogs unless the test
    // does.
    std::vector<std::string> ended;
    std::vector<std::string> tutorials;
};

struct StoryOnMap : Test {
    StoryOnMap() {
        OpenTheMap(game);
    }

    // Declared before `dialogs`, which keeps a reference to it.
    GameDriver game;
    Dialogs dialogs{game};
};

TEST_F(StoryOnMap, ATitledDialogShowsItsTitleThenEachLineWithItsSpeakerAndReportsItsEndOnce) {
    const std::string id = Dialog("C1E1");
    dialogs.Open(id);
    DialogDisplay& display = dialogs.Display();
    EXPECT_TRUE(display.IsActive());
    EXPECT_TRUE(game.IsShown("DialogDisplay/Title"));
    EXPECT_EQ(game.TextOf("EpisodeTitle"), "Chapter 1");
    EXPECT_EQ(game.TextOf("EpisodeName"), "Episode 1: Whispering Apples");
    EXPECT_TRUE(game.Service<SoundPlayer>().IsPlaying(kOpenSound));
    EXPECT_EQ(display.ShownDialogIndex(), -1) << "a titled dialog waits for its title";

    // The title goes by by itself, and the first line comes: Nana speaks, Pibbo listens.
    game.WaitFor("the first line", [&] { return display.ShownDialogIndex() == 0; });
    game.Wait(0.5);
    DialogActorDisplay* pibbo = display.ActorDisplay(Actor("PibboHappy"));
    DialogActorDisplay* nana = display.ActorDisplay(Actor("NanaThinking"));
    ASSERT_TRUE(pibbo && nana);
    // IsShown means standing on the screen, IsActive means speaking: here Pibbo stands on the left
    // and listens.
    EXPECT_TRUE(pibbo->IsShown() && !pibbo->IsRight() && !pibbo->IsActive());
    EXPECT_TRUE(nana->IsShown() && nana->IsRight() && nana->IsActive());
    EXPECT_THAT(nana->TextBox->LabelText(), HasSubstr("the apples are whispering"));

    // The third line brings the Baron in on the right, and Nana, named by neither side, goes.
    game.Tap("DialogDisplay/Advance");
    game.Wait(0.5);
    EXPECT_TRUE(pibbo->IsActive() && !nana->IsActive());
    game.Tap("DialogDisplay/Advance");
    game.Wait(0.5);
    DialogActorDisplay* baron = display.ActorDisplay(Actor("BaronSmug"));
    ASSERT_NE(baron, nullptr);
    EXPECT_TRUE(baron->IsShown() && baron->IsRight() && baron->IsActive());
    EXPECT_FALSE(nana->IsShown());
    EXPECT_FALSE(pibbo->IsShown()) << "the left side changed faces";

    for (int line = 3; line < 5; ++line) {
        game.Tap("DialogDisplay/Advance");
        game.Wait(0.5);
    }
    EXPECT_EQ(display.ShownDialogIndex(), 4);
    EXPECT_THAT(dialogs.ended, IsEmpty());
    game.Tap("DialogDisplay/Advance");
    game.Wait(0.5);
    EXPECT_THAT(dialogs.ended, ElementsAre(id));
    EXPECT_FALSE(display.IsActive());
    // Closing drops the actors as well, so looking one up gives null.
    EXPECT_EQ(display.ActorDisplay(Actor("BaronSmug")), nullptr);
    EXPECT_EQ(display.InputLocks(), 0);
}

TEST_F(StoryOnMap, ATapWhileALineComesInFinishesItsEntranceAndTheNextTapGoesOn) {
    dialogs.OpenPastTitle(Dialog("C1E2"));
    DialogDisplay& display = dialogs.Display();

    // No wait follows this tap, so the next one lands during the entrance. The first tap takes the
    // index from 0 to 1, the second leaves it at 1, and the third moves it to 2.
    game.Tap("DialogDisplay/Advance");
    DialogActorDisplay* pibbo = display.ActorDisplay(Actor("PibboWorried"));
    ASSERT_NE(pibbo, nullptr);
    EXPECT_TRUE(pibbo->IsPlayingActiveAnim());
    game.Tap("DialogDisplay/Advance");
    EXPECT_FALSE(pibbo->IsPlayingActiveAnim());
    EXPECT_EQ(display.ShownDialogIndex(), 1) << "the tap finished the line instead of skipping it";
    game.Tap("DialogDisplay/Advance");
    game.Wait(0.5);
    EXPECT_EQ(display.ShownDialogIndex(), 2);
}

TEST_F(StoryOnMap, AnActorWhoChangesSidesWalksAcrossAndOneWhoStaysIsNotAnimatedAgain) {
    dialogs.OpenPastTitle(Dialog("C2E6"));
    DialogDisplay& display = dialogs.Display();
    for (int line = 1; line < 3; ++line) {
        game.Tap("DialogDisplay/Advance");
        game.Wait(0.5);
    }
    DialogActorDisplay* nana = display.ActorDisplay(Actor("NanaHappy"));
    DialogActorDisplay* pibbo = display.ActorDisplay(Actor("PibboHappy"));
    ASSERT_TRUE(nana && pibbo);
    // The portraits are taken before the next tap so that the same nodes can be followed through
    // the change of line.
    Node& nanaPortrait = *nana->ActorAnchor.Get();
    Node& pibboPortrait = *pibbo->ActorAnchor.Get();
    // Measured from the middle: an actor at rest stands at -kShownX on the left and at kShownX on
    // the right, and one coming in starts farther out than that.
    const auto x = [](Node& portrait) { return UiRect::Of(portrait).AnchoredPosition().x; };

    // The last line keeps Nana on the left, and brings Pibbo in on the right from that edge.
    game.Tap("DialogDisplay/Advance");
    // Short enough to catch a portrait on its way. After a full wait everyone would be in place,
    // and a needless entrance could not be told from standing still.
    game.Wait(0.05);
    EXPECT_FLOAT_EQ(x(nanaPortrait), -DialogActorDisplay::kShownX) << "she stayed, and should stand still";
    EXPECT_GT(x(pibboPortrait), DialogActorDisplay::kShownX) << "he comes in from the right edge";

    // Named on the other side next, she walks across from where she stands.
    nana->Show(true);
    game.Wait(0.05);
    EXPECT_GT(x(nanaPortrait), -DialogActorDisplay::kShownX);
    EXPECT_LT(x(nanaPortrait), DialogActorDisplay::kShownX) << "she jumped in from the edge";
    // Long enough for the walk to end, so the exact resting place can be compared.
    game.Wait(0.5);
    EXPECT_FLOAT_EQ(x(nanaPortrait), DialogActorDisplay::kShownX);
}

TEST_F(StoryOnMap, EveryLineOfEveryDialogFitsItsBubbleClearOfTheSkipButtonInEachLanguage) {
    auto& loader = game.Service<AssetLoader<DialogData>>();
    // The episodes and Pibbo's lessons alike.
    const std::vector<std::string> episodes =
        game.Service<AssetManager>().GetAllAssetGUIDS(TypeId::Of<DialogData>());
    // Guards against a lookup that finds too little: with an empty list the loops below would pass
    // without checking a line.
    ASSERT_GT(episodes.size(), 12u);
    StartSequence(dialogs.listener, loader.LoadAssetsByIDs(episodes));
    game.WaitUntil([&] { return loader.FindById(episodes.back()) != nullptr; });

    // The Baron speaks on the right, where the bubble comes nearest the skip button.
    dialogs.OpenPastTitle(Dialog("C1E1"));
    for (int line = 1; line < 3; ++line) {
        game.Tap("DialogDisplay/Advance");
        game.Wait(0.5);
    }
    DialogActorDisplay* baron = dialogs.Display().ActorDisplay(Actor("BaronSmug"));
    ASSERT_TRUE(baron && baron->IsActive() && baron->IsRight());
    Node& bubble = *baron->GetNode().Find("Bubble");
    Node& skip = game.Find("DialogDisplay/SkipLayer/Skip");

    // Finds the familiar French forms as words of their own: "si tu veux" matches, "tutoriel" does
    // not, because a letter follows the "tu".
    const std::regex kFamiliar(R"((^|[^\wÀ-ÿ])([Tt]u|[Tt]on|[Tt]a|[Tt]es|[Tt]oi|[Tt]e|[Tt]')([^\wÀ-ÿ]|$))");
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        game.Service<Localizer>().SetLanguage(language, false);
        game.Wait(0.2);
        for (const std::string& episode : episodes) {
            for (const DialogData::Dialog& line : loader.FindById(episode)->Object().Transcript) {
                // Each text goes into the Baron's bubble, whoever speaks it in its own dialog, so
                // one open dialog is enough to measure them all in the tightest place.
                baron->SetDialogText(line.Text);
                // The Skip button makes way for longer words.
                game.Wait(0.6);
                EXPECT_TRUE(
                    UiRect::Of(bubble).WorldBounds().Intersection(UiRect::Of(skip).WorldBounds()).IsEmpty())
                    << line.Text << " in " << static_cast<int>(language) << ": "
                    << baron->TextBox->LabelText();
                // Pibbo's lessons speak to the player, whom the game always calls "vous".
                if (language == SystemLanguage::French && line.Text.starts_with("$Tutorial")) {
                    EXPECT_FALSE(std::regex_search(baron->TextBox->LabelText(), kFamiliar))
                        << line.Text << ": " << baron->TextBox->LabelText();
                }
            }
        }
    }
    // Gives back what was loaded at the start of the test.
    loader.ReleaseAssets(episodes);
}

TEST_F(StoryOnMap, ADialogThatCannotLoadOrHoldsNothingClosesAtOnceAndSaysSo) {
    for (const std::string missing : {"00000000000000000000000000000000", ""}) {
        SCOPED_TRACE('"' + missing + '"');
        // Each pass must see only the end of its own dialog.
        dialogs.ended.clear();
        dialogs.Open(missing);
        EXPECT_THAT(game.log.TakeErrors(), Contains(HasSubstr("Failed to load dialogID: " + missing)));
        EXPECT_THAT(dialogs.ended, ElementsAre(missing));
        EXPECT_FALSE(dialogs.Display().IsActive());
        EXPECT_EQ(dialogs.Display().InputLocks(), 0) << "the board would stay locked";
    }

    // A dialog with neither title nor lines would have nothing to tap away.
    const std::string id = Dialog("C1E3");
    auto& loader = game.Service<AssetLoader<DialogData>>();
    StartSequence(dialogs.listener, loader.LoadAssetByGUID(id));
    game.WaitUntil([&] { return loader.FindById(id) != nullptr; });
    // Empties the loaded asset in place. It has to be loaded beforehand and stay loaded, so that
    // the display finds this emptied data when the dialog opens.
    loader.FindById(id)->data = {};
    dialogs.Open(id);
    // The list was not cleared after the loop, so the end of the last failed dialog still stands
    // first.
    EXPECT_THAT(dialogs.ended, ElementsAre(_, id));
    game.Wait(0.5);
    EXPECT_FALSE(dialogs.Display().IsActive());
    EXPECT_EQ(dialogs.Display().InputLocks(), 0);
    loader.ReleaseAssets({id});
}

/// How the tutorial that a line names stands when the line shows.
enum class Named { Unseen, Seen, Missing };

// One row of the table below: `what` labels a failure, and `named` sets up both the saved state
// and the id that the line carries.
struct NamedTutorial {
    const char* what;
    Named named;
    /// For an unseen one: how it ends.
    bool success;
};

TEST_F(StoryOnMap, ALineWaitsForItsUnseenTutorialToEndButNotForASeenOrMissingOne) {
    const std::string id = Dialog("C1E4");
    const std::string lesson = GuidOf<TutorialData>("TutorialData", "MapShopButton");
    auto& loader = game.Service<AssetLoader<DialogData>>();
    // The dialog is loaded up front so that each pass can rewrite the tutorial named by its second
    // line.
    StartSequence(dialogs.listener, loader.LoadAssetByGUID(id));
    game.WaitUntil([&] { return loader.FindById(id) != nullptr; });
    auto& seen = game.Service<ITutorialDataHandler>();
    TutorialDisplay& tutorials = game.Service<TutorialDisplay>();

    for (const NamedTutorial& line :
         {NamedTutorial{"unseen, then learnt", Named::Unseen, true},
          NamedTutorial{"unseen, then ended by force", Named::Unseen, false},
          NamedTutorial{"seen", Named::Seen, true}, NamedTutorial{"missing", Named::Missing, true}}) {
        SCOPED_TRACE(line.what);
        // Set anew in every pass, because the first one leaves the lesson completed and the second
        // needs it unseen again.
        seen.SetTutorialState(lesson, line.named == Named::Seen ? 1 : 0);
        // Index 1 is the line that the first tap below brings up.
        loader.FindById(id)->data.Transcript[1].TutorialID =
            line.named == Named::Missing ? "0123456789abcdef0123456789abcdef" : lesson;
        dialogs.tutorials.clear();

        dialogs.OpenPastTitle(id);
        game.Tap("DialogDisplay/Advance");
        game.Wait(0.5);
        ASSERT_EQ(dialogs.Display().ShownDialogIndex(), 1);
        if (line.named == Named::Unseen) {
            EXPECT_THAT(dialogs.tutorials, ElementsAre(lesson));
            // The display remembers which tutorial it waits for; an empty id means that it waits
            // for none.
            EXPECT_EQ(dialogs.Display().PendingTutorialID(), lesson);
            game.WaitFor("the lesson", [&] { return tutorials.ActiveTutorialID() == lesson; });
            // Taps on the line do nothing while the tutorial runs.
            dialogs.Display().AdvanceDialog(true);
            game.Wait(0.5);
            EXPECT_EQ(dialogs.Display().ShownDialogIndex(), 1) << "the line did not wait for its tutorial";
            // Dismiss takes the opposite of success: true ends the lesson by force, and it then
            // does not count as completed. The line is released either way.
            tutorials.ActiveTutorial()->Dismiss(!line.success);
            game.Wait(0.5);
            EXPECT_EQ(tutorials.IsCompleted(lesson), line.success);
        } else {
            // Nothing to wait for: the next tap goes on.
            EXPECT_THAT(dialogs.tutorials, IsEmpty());
            EXPECT_EQ(dialogs.Display().PendingTutorialID(), "");
            dialogs.Display().AdvanceDialog(true);
            game.Wait(0.5);
        }
        EXPECT_EQ(dialogs.Display().PendingTutorialID(), "");
        EXPECT_EQ(dialogs.Display().ShownDialogIndex(), 2) << "the line still waits";
        // Ends the dialog halfway so that the next pass can open it again from the start.
        dialogs.Display().CloseDialogImmediate();
        game.Wait(0.3);
    }
    game.log.TakeErrors();
    loader.ReleaseAssets({id});
}

// ---- In a level

struct StoryInLevel : Test {
    StoryInLevel() {
        OpenTheFirstLevel(game);
        // The scene's own components start a frame after the board is set.
        game.Wait(0.5);
        // The locks are judged by InputEnabled, so the board has to be free before a dialog opens;
        // otherwise a lock from the level's start could be taken for one of the dialog's.
        game.WaitFor("a board that takes input", [this] { return Input().InputEnabled(); });
    }

    GridInput& Input() {
        return game.Service<GridInput>();
    }

    GameDriver game;
    Dialogs dialogs{game};
};

TEST_F(StoryInLevel, HoweverADialogEndsItGivesBackEveryLockOnTheBoard) {
    // One way for a dialog to end. `end` runs while the first line is showing, and `completions`
    // counts the DialogComplete messages over the whole case.
    struct Case {
        const char* how;
        std::function<void(StoryInLevel&)> end;
        int completions;
    };
    const Case cases[] = {
        {"skipped", [](StoryInLevel& test) { test.game.Tap("DialogDisplay/SkipLayer/Skip"); }, 1},
        {"read to the end",
         [](StoryInLevel& test) {
             for (int tap = 0; tap < 4; ++tap) {
                 test.game.Tap("DialogDisplay/Advance");
                 test.game.Wait(0.5);
             }
         },
         1},
        {"replaced, then skipped",
         [](StoryInLevel& test) {
             // Opens a second dialog over the first. Only one end is expected for the two, and the
             // locks of both must be gone after the skip.
             test.dialogs.Open(Dialog("C2E1"));
             test.game.Tap("DialogDisplay/SkipLayer/Skip");
         },
         1},
        {"ended by the moves running out",
         [](StoryInLevel&) { MessageCenter::QueueMessage<MessageID::OutOfMoves>(true); }, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.how);
        // Cleared so that the count below belongs to this case alone.
        dialogs.ended.clear();
        dialogs.OpenPastTitle(Dialog("C1E2"));
        EXPECT_FALSE(Input().InputEnabled()) << "a line is showing";
        // Asked of the display as well as the board, to show that the dialog itself holds the
        // lock.
        EXPECT_GT(dialogs.Display().InputLocks(), 0);

        each.end(*this);
        // Gives the queued messages and the closing time to run before anything is checked.
        game.Wait(0.6);
        EXPECT_EQ(static_cast<int>(dialogs.ended.size()), each.completions);
        EXPECT_FALSE(dialogs.Display().IsActive());
        EXPECT_EQ(dialogs.Display().InputLocks(), 0);
        EXPECT_TRUE(Input().InputEnabled()) << "the board was left locked";
    }
}

TEST_F(StoryInLevel, EveryEpisodeCanBeSkippedAtItsTitleOrAtALineAndTheBoardGoesOn) {
    for (int chapter = 1; chapter <= 2; ++chapter) {
        for (int episode = 1; episode <= 6; ++episode) {
            const std::string name = fmt::format("C{}E{}", chapter, episode);
            SCOPED_TRACE(name);
            // Odd episodes are skipped at the title and even ones at their first line, so each
            // chapter tries both ways three times.
            const bool atTheTitle = episode % 2 == 1;
            if (atTheTitle) {
                // Open returns after 0.3 seconds, with the title still up.
                dialogs.Open(Dialog(name));
            } else {
                dialogs.OpenPastTitle(Dialog(name));
            }
            game.Tap("DialogDisplay/SkipLayer/Skip");
            game.Wait(0.6);
            EXPECT_FALSE(dialogs.Display().IsActive());
            EXPECT_TRUE(Input().InputEnabled());
        }
    }
    // Two chapters of six episodes, and the list is never cleared here: 12 means that no skip was
    // lost or reported twice.
    EXPECT_EQ(dialogs.ended.size(), 12u);
}

} // namespace
} // namespace varelon
