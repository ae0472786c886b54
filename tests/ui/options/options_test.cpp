/*
 * Drives the options panel and the support mail form through their public calls and watches what
 * comes out: messages, saved preferences, and calls noted by small fakes. The fixtures install the
 * message center before adding listeners, then build the widgets and join their parts by hand.
 * Many checks follow a Step or StepUntil, which lets queued messages and tasks run; a check made
 * without one demands that the effect happens inside the call itself. The address check at the top
 * needs no engine and runs on a plain table.
 */
#include "backend/api/api_handlers.h"
#include "backend/auth/auth_handler.h"
#include "backend/auth/player_account.h"
#include "backend/caches/record_handlers.h"
#include "core/messages/message_center_installer.h"
#include "core/notifications/notification_contents.h"
#include "core/saves/save_manager.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/slider.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/controls/toggle.h"
#include "support/engine_test.h"
#include "ui/level_start/panel_fakes.h"
#include "ui/map/map_services.h"
#include "ui/options/options_panel.h"
#include "ui/options/support_widgets.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

constexpr std::string_view kPrefs = SaveManager::kUserPrefsFile;

TEST(EmailAddresses, TheSameAddressesPassAsBeforeButNoControlCharacter) {
    struct Case {
        std::string address;
        bool accepted;
    };
    // Tests length apart from shape: the 5000 letters are accepted with "@example.com" behind them
    // and refused with only "!", which leaves no @ at all.
    const std::string longLocal(5000, 'a');
    // Neighbouring rows differ by little, to fix where the line runs. A digit may stand inside the
    // last label (c0m) but c0 is refused; a quoted local part may hold a space or an escaped quote
    // but no tab or line break; a newline after a complete address is refused too.
    const Case cases[] = {
        {"ann@example.com", true},
        {"ANN.LEE@Example.CO.UK", true},
        {"o'brien+games@mail.example.org.", true},
        {"zoë@exämple.fr", true},
        {"\"ann lee\"@example.com", true},
        {"\"a\\\"b\"@example.com", true},
        {"a@b.c", true},
        {"ann@example", false},
        {"annexample.com", false},
        {"ann..lee@example.com", false},
        {".ann@example.com", false},
        {"ann@example.c0", false},
        {"ann@example.c0m", true},
        {"ann@-example.com", false},
        {"ann@example.com\n", false},
        {"ann@example.com\nBcc: everyone@example.com", false},
        {"\"ann\r\n lee\"@example.com", false},
        {"\"ann\tlee\"@example.com", false},
        {"ann\x7f@example.com", false},
        {"ann@exa mple.com", false},
        {"ann@\xf0\x9f\x8d\x8e.com", false},
        {"\xff@example.com", false},
        {longLocal + "!", false},
        {longLocal + "@example.com", true},
    };
    for (const Case& row : cases) {
        // Cut to 60 characters so that a failing long row does not print thousands of letters.
        SCOPED_TRACE(row.address.substr(0, 60));
        EXPECT_EQ(IsPlausibleEmailAddress(row.address), row.accepted);
    }
}

struct FakeLevelChoice final : ILevelChoice {
    void SetNextPuzzle(std::string puzzleID) override {
        next = std::move(puzzleID);
    }
    const std::string& NextPuzzle() const override {
        return next;
    }
    void LoadPuzzleImmediate(std::string, bool) override {}

    // Starts filled, so that finding it empty after QuitToTitle proves it was cleared.
    std::string next = "level";
};

struct FakeScenes final : IAccountScenes {
    void LoadTitleScene() override {
        ++titles;
    }
    void ReloadScene() override {}

    int titles = 0;
};

struct FakeAuth final : IAuthHandler {
    void SignOut() override {}
    Task<> CreateNewAccount(std::string, PlayerCreationParams) override {
        return {};
    }
    Task<> LoginAsDevice(std::string) override {
        return {};
    }
    Task<> LoginAsFacebook(std::string) override {
        return {};
    }
    Task<> LoginAsGoogle(std::string, std::string) override {
        return {};
    }
    Task<> LoginAsUser(std::string, std::string) override {
        return {};
    }
    Task<> LoginAsApple(std::string, std::string) override {
        return {};
    }
    Task<> RefreshUser(std::string, std::string) override {
        return {};
    }
    Task<> RefreshPlayer() override {
        return {};
    }
    void DeleteAccount() override {
        ++deletions;
    }
    Task<> AppleLogin() override {
        return {};
    }

    int deletions = 0;
};

// Plays the metadata record, where the taunt mute is kept. UpdateMutes replaces the whole set of
// preferences, so a later GetMutePreferences gives back what was last written.
struct FakeMutes final : FakeRecords<IMetadataHandler, PlayerMetadata> {
    void IncrementVictoryCount() override {}
    void SetVictoryCount(std::int32_t) override {}
    void ReviewSubmitted() override {}
    std::int32_t GetInterstitialCooldown() const override {
        return 0;
    }
    void SetInterstitialCooldown(std::int32_t) override {}
    MutePreferences GetMutePreferences() const override {
        return mutes;
    }
    void UpdateMutes(MutePreferences preferences) override {
        mutes = preferences;
    }
    PrivacyPreferences GetPrivacyPreferences() const override {
        return {};
    }
    void UpdatePrivacy(PrivacyPreferences) override {}

    MutePreferences mutes;
};

// The vectors hold each value in the order it was heard, so a test can check both how often a
// setting was sent and with what value.
struct Options : EngineTest {
    Options() {
        MessageCenterInstaller().Install(RunLong());
        MessageCenter::AddListener<MessageID::SetSFXVolume>(owner, [this](float v) { sfx.push_back(v); });
        MessageCenter::AddListener<MessageID::SetMusicOn>(owner, [this](bool on) { music.push_back(on); });
        MessageCenter::AddListener<MessageID::MuteTaunts>(owner, [this](bool on) { taunts.push_back(on); });
    }

    // Builds a panel that is still closed; the test calls Present itself. The toggle starts on, so
    // a stored false has to be carried to it to be seen.
    OptionsPanel& Make() {
        Node& node = AddNode("Options");
        OptionsPanel& made =
            node.Add<OptionsPanel>(levels, selections, scenes, nullptr, metadata, auth, nullptr);
        made._sfxSlider = node.AddChild("SfxVolume").Add<Slider>();
        made._musicToggle = node.AddChild("Music").Add<Toggle>(true);
        return made;
    }

    FakeLevelChoice levels;
    FakeSelections selections;
    FakeScenes scenes;
    FakeMutes metadata;
    FakeAuth auth;
    std::vector<float> sfx;
    std::vector<bool> music;
    std::vector<bool> taunts;
};

TEST_F(Options, OpeningSendsEverySettingTwiceWithTheVolumesKeptBetweenNoneAndFull) {
    std::size_t heardWhenOpen = 0;
    // Notes how many volume messages had been heard when the panel announced itself, which turns
    // the order of two kinds of message into a number.
    MessageCenter::AddListener<MessageID::ScreenPresented>(owner,
                                                           [&](PanelType) { heardWhenOpen = sfx.size(); });
    // The first pair names its type, which lets the others be bare braces. Stored 1.5 is shown and
    // sent as 1, -0.25 as 0, and 0.4 passes unchanged.
    for (const auto& [stored, shown] : {std::pair{1.5f, 1.0f}, {-0.25f, 0.0f}, {0.4f, 0.4f}}) {
        SCOPED_TRACE(stored);
        SaveManager::Save(SaveManager::kSaveKeySfxVolume, stored, kPrefs);
        SaveManager::Save(SaveManager::kSaveKeyMusicOn, false, kPrefs);
        metadata.mutes.taunt = true;
        OptionsPanel& panel = Make();
        // Cleared after Make, so that the counts below start with the opening.
        sfx.clear();
        music.clear();
        panel.Present();
        Step(2);
        EXPECT_THAT(sfx, ElementsAre(shown, shown));
        EXPECT_EQ(heardWhenOpen, 2u) << "the settings go out before the panel reports itself open";
        EXPECT_THAT(music, ElementsAre(false, false));
        EXPECT_FLOAT_EQ(panel._sfxSlider->Value(), shown);
        EXPECT_FALSE(panel._musicToggle->IsOn());
        EXPECT_TRUE(panel.tauntMuteOn());

        panel.Dismiss();
        Step(2);
        EXPECT_THAT(sfx, ElementsAre(shown, shown, shown)) << "closing sends them once more";
        panel.GetNode().Destroy();
        Step();
    }
    // The list is not cleared between rounds, so this covers all three openings and closings.
    EXPECT_THAT(taunts, Each(true));
}

// Before Present the setters send nothing and leave the state as it was. After Dismiss they are
// ignored at once, though no step has yet run to finish the closing. What was changed in between
// is written to the preferences, with the volume of 3 held to 1.
TEST_F(Options, ControlsChangeNothingWhileThePanelIsClosedAndClosingSavesWhatChanged) {
    OptionsPanel& panel = Make();
    panel.SetMusicOn(false);
    panel.SetSfxVolume(0.2f);
    Step(2);
    EXPECT_TRUE(music.empty());
    EXPECT_TRUE(panel.musicOn());

    panel.Present();
    panel.SetMusicOn(false);
    panel.SetSfxVolume(3);
    panel.SetTauntMuteOn(true);
    panel.Dismiss();
    panel.SetHintsOn(false);
    Step(2);
    EXPECT_FALSE(SaveManager::Load<bool>(SaveManager::kSaveKeyMusicOn, kPrefs));
    EXPECT_FLOAT_EQ(SaveManager::Load<float>(SaveManager::kSaveKeySfxVolume, kPrefs), 1);
    // The default is true, so false could come only from the late SetHintsOn having been saved.
    EXPECT_TRUE(SaveManager::LoadOrGetDefault(SaveManager::kSaveKeyHintsOn, true, kPrefs))
        << "a change during the closing is lost";
    EXPECT_FALSE(SaveManager::HasData("taunt", kPrefs)) << "the taunt mute lives in the metadata record";
    EXPECT_THAT(taunts, Contains(true));
}

// No step follows QuitToTitle, so loading the title, clearing both choices and saving must all be
// done before it returns.
TEST_F(Options, QuittingToTheTitleForgetsTheNextLevelAndItsCharmAndSavesFirst) {
    OptionsPanel& panel = Make();
    selections.charm = "charm";
    panel.Present();
    panel.SetMusicOn(false);
    panel.QuitToTitle();
    EXPECT_EQ(scenes.titles, 1);
    EXPECT_TRUE(levels.next.empty());
    EXPECT_TRUE(selections.charm.empty());
    EXPECT_FALSE(SaveManager::Load<bool>(SaveManager::kSaveKeyMusicOn, kPrefs));

    panel.ConfirmDeleteAllData();
    EXPECT_EQ(auth.deletions, 1);
}

// Each mail is noted before the answer is chosen, so the list counts failed tries as well. A
// failure travels inside the returned task instead of being thrown by the call.
struct FakeUtility final : IUtilityAPIHandler {
    Task<DateTime> GetTime() override {
        return {};
    }
    Task<ClientVersion> GetVersion() override {
        return {};
    }
    Task<> SendSupportEmail(std::string replyToEmail, std::string emailBody) override {
        sent.push_back({replyToEmail, emailBody});
        TaskSource<> answer;
        if (fails) {
            answer.SetFault(std::make_exception_ptr(std::runtime_error("down")));
        } else {
            answer.SetResult();
        }
        return answer.GetTask();
    }

    std::vector<std::pair<std::string, std::string>> sent;
    bool fails = false;
};

struct Support : EngineTest {
    Support() {
        MessageCenterInstaller().Install(RunLong());
        MessageCenter::AddListener<MessageID::PresentNotification>(
            owner, [this](const NotificationContents& shown) { dialogs.push_back(shown.messageContents); });
        Node& node = AddNode("Support");
        widget = &node.Add<SupportEmailWidget>(nullptr, utility, nullptr);
        Node& formNode = node.AddChild("Form");
        form = &formNode.Add<SupportInfoWidget>();
        // The two widgets refer to each other, so both must exist before either link is set.
        form->emailWidget = *widget;
        form->emailField = formNode.AddChild("Email").Add<TextInput>();
        form->bodyField = formNode.AddChild("Body").Add<TextInput>();
        form->emailErrorImg = formNode.AddChild("Warning");
        form->continueButton = formNode.AddChild("Continue").Add<Button>();
        widget->infoWidget = *form;
        formNode.SetActive(false);
    }

    bool CanContinue() const {
        return form->continueButton->IsInteractable();
    }

    // Imitates typing in two steps per field: the text is put in place first, then the form is
    // told of the change, since nothing here links the field's own events to the form.
    void Write(const std::string& address, const std::string& body) {
        form->emailField->SetText(address);
        form->EmailChanged(address);
        form->bodyField->SetText(body);
        form->BodyChanged(body);
    }

    FakeUtility utility;
    SupportEmailWidget* widget = nullptr;
    SupportInfoWidget* form = nullptr;
    std::vector<std::string> dialogs;
};

// Continue needs both parts at once. The warning image judges the address alone: it goes away for
// a good address even while the message is empty and the button stays off.
TEST_F(Support, ContinueWaitsForAGoodAddressAndAMessage) {
    widget->Trigger();
    EXPECT_TRUE(form->emailField->Text().empty()) << "a device account has no address to offer";
    EXPECT_FALSE(CanContinue());
    Write("not an address", "Help!");
    EXPECT_FALSE(CanContinue());
    EXPECT_TRUE(form->emailErrorImg->IsActive());
    Write("ann@example.com", "");
    EXPECT_FALSE(CanContinue());
    EXPECT_FALSE(form->emailErrorImg->IsActive());
    Write("ann@example.com", "Help!");
    EXPECT_TRUE(CanContinue());
    // Nothing has been submitted yet, so a good address is saved as soon as it is entered.
    EXPECT_EQ(SaveManager::Load<std::string>(SupportEmailWidget::kSaveKeyEmailAddress, kPrefs),
              "ann@example.com");
}

// Success closes the form, drops the message and keeps the address. Failure keeps the message in
// the widget, so that it can be sent again.
TEST_F(Support, ASentMessageCannotBeSentAgainButOneThatFailedWaitsForAnotherTry) {
    widget->Trigger();
    Write("ann@example.com", "The fog stays.");
    form->TrySubmit();
    ASSERT_TRUE(StepUntil([&] { return !dialogs.empty(); }));
    ASSERT_EQ(utility.sent.size(), 1u);
    // The player's own words come first, then a blank line and a rule of 48 equals signs.
    EXPECT_THAT(utility.sent[0].second, StartsWith("The fog stays.\n\n" + std::string(48, '=')));
    EXPECT_THAT(utility.sent[0].second, HasSubstr("Player Email: ann@example.com"));
    EXPECT_EQ(dialogs.back(), "$Support_Ticket_SentSuccess");
    EXPECT_FALSE(form->GetNode().IsActive());

    widget->Trigger();
    EXPECT_EQ(form->emailField->Text(), "ann@example.com") << "the address is remembered";
    EXPECT_FALSE(CanContinue()) << "the old message is gone with the one that was sent";
    // Tries both ways in, past the disabled button: neither may send without a message. The steps
    // give a wrongly started request time to show up.
    form->TrySubmit();
    widget->SendSupportMessage();
    Step(3);
    EXPECT_EQ(utility.sent.size(), 1u);

    utility.fails = true;
    Write("ann@example.com", "Still foggy.");
    form->TrySubmit();
    ASSERT_TRUE(StepUntil([&] { return dialogs.size() == 2; }));
    EXPECT_EQ(dialogs.back(), "$Support_Ticket_SentError");
    EXPECT_EQ(widget->supportMessage(), "Still foggy.");
}

// Form encoding writes a space as +, but in a mailto link a + is a literal plus and would show up
// in the subject and the text. %5B and %5D are the square brackets.
TEST_F(Support, TheMailLinkEscapesSpacesAsPercentTwenty) {
    widget->supportEmail = "help@example.com";
    const std::string url = widget->GetTargetURL();
    EXPECT_THAT(
        url, StartsWith("mailto:help@example.com?subject=%5BVarelon%20Pomtrix%5D%20Support%20Request&body="));
    EXPECT_THAT(url, Not(HasSubstr("+")));
    EXPECT_THAT(url, Not(HasSubstr(" ")));
}

} // namespace
} // namespace varelon
