/*
 * Checks how the age question turns typed digits into privacy answers, when it writes them, and
 * when it asks again. Most tests build a bare gate with a fake metadata handler and call its
 * methods directly; one plays the real game through GameDriver to put a dialog over the question.
 * Two stores are watched: the age in the user preferences file and the answers handed to the
 * handler. The arrival of the player's record matters, because answers are held back until then.
 */
#include "backend/caches/record_handlers.h"
#include "core/device/device_utils.h"
#include "core/messages/message_center_installer.h"
#include "core/messages/panel_type.h"
#include "core/notifications/notification_builder.h"
#include "core/saves/save_manager.h"
#include "platform/engine/input/input.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/label.h"
#include "support/engine_test.h"
#include "support/game/game_driver.h"
#include "ui/signin/age_gate_panel.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

/// Keeps the privacy answers that the gate writes.
class FakeMetadata final : public IMetadataHandler {
public:
    PlayerMetadata GetData() const override {
        return {};
    }
    void RegisterListener(Handle<IDataListener<PlayerMetadata>>) override {}
    void UnregisterListener(Handle<IDataListener<PlayerMetadata>>) override {}
    void IncrementVictoryCount() override {}
    void SetVictoryCount(std::int32_t) override {}
    void ReviewSubmitted() override {}
    std::int32_t GetInterstitialCooldown() const override {
        return 0;
    }
    void SetInterstitialCooldown(std::int32_t) override {}
    MutePreferences GetMutePreferences() const override {
        return {};
    }
    void UpdateMutes(MutePreferences) override {}
    // Reads back the latest answers written, or default ones before the first write, much as a
    // real record would.
    PrivacyPreferences GetPrivacyPreferences() const override {
        return written.empty() ? PrivacyPreferences() : written.back();
    }
    void UpdatePrivacy(PrivacyPreferences preferences) override {
        written.push_back(preferences);
    }

    // Keeps every write rather than just the last, so a test can also show that nothing was
    // written, or that it happened once.
    std::vector<PrivacyPreferences> written;
};

struct AgeGate : EngineTest {
    AgeGate() {
        // The record reaches the gate as a message, so the message centre has to be installed
        // before a gate is opened.
        MessageCenterInstaller().Install(RunLong());
    }

    // Wires the gate by hand with bare nodes. The question and the opt-in view start hidden, so a
    // test that finds one active knows that the gate showed it. The step lets the gate start
    // before the test calls it.
    AgeGatePanel& Open() {
        Node& node = AddNode("AgeGate");
        gate = &node.Add<AgeGatePanel>(metadata);
        gate->ageGate = node.AddChild("Question");
        gate->normalFlow = node.AddChild("OptIn");
        gate->ageRestrictedFlow = node.AddChild("Restricted");
        gate->ageLabel = node.AddChild("Age").Add<Label>();
        gate->placeholderLabel = node.AddChild("Placeholder").Add<Label>();
        gate->continueButton = node.AddChild("Continue").Add<Button>();
        gate->optInToggle = node.AddChild("Toggle").Add<Toggle>();
        gate->ageGate->SetActive(false);
        gate->normalFlow->SetActive(false);
        Step();
        return *gate;
    }

    /// The player's records are open, with no answers yet.
    void RecordArrives() {
        MessageCenter::QueueMessage<MessageID::MetadataUpdated>(PlayerMetadata());
        Step(2);
    }

    // Goes through AppendDigit one character at a time, as separate key presses would, so the
    // limit on digits applies here too.
    void Type(const std::string& digits) {
        for (const char digit : digits) {
            gate->AppendDigit(std::string(1, digit));
        }
    }

    // Gives 0 when no age is stored, which the tests read as "not kept". The gate refuses 0 as an
    // answer, so the two cannot be confused.
    static std::int32_t StoredAge() {
        return SaveManager::LoadOrGetDefault<std::int32_t>(AgeGatePanel::kAgePrefKey, 0,
                                                           SaveManager::kUserPrefsFile);
    }

    FakeMetadata metadata;
    AgeGatePanel* gate = nullptr;
};

// The boundary lies between 16 and 17. At 16 the answers are fixed and written at once; at 17 the
// opt-in view opens and nothing is written until the player has chosen.
TEST_F(AgeGate, TheAgeDecidesTheAnswersAndTheView) {
    struct Case {
        const char* typed;
        bool restricted;
        bool optInShown;
    };
    for (const Case& row : {Case{"7", true, false}, Case{"16", true, false}, Case{"17", false, true}}) {
        SCOPED_TRACE(row.typed);
        // An age left by the row before would count as known, and Present would then decline to
        // ask.
        SaveManager::Delete(AgeGatePanel::kAgePrefKey, SaveManager::kUserPrefsFile);
        metadata.written.clear();
        // There is no gate yet on the first row. Later rows remove the old one before Open
        // replaces the pointer.
        if (gate) gate->GetNode().Destroy();
        Open();
        RecordArrives();
        ASSERT_TRUE(gate->Present());
        Type(row.typed);
        gate->ContinueFlow();

        EXPECT_EQ(gate->Preferences().ageRestricted, row.restricted);
        EXPECT_EQ(gate->normalFlow->IsActive(), row.optInShown);
        if (row.restricted) {
            ASSERT_THAT(metadata.written, SizeIs(1)) << "a minor answers at once";
            EXPECT_TRUE(metadata.written[0].doNotSell);
            EXPECT_FALSE(metadata.written[0].allowCollection);
            EXPECT_EQ(StoredAge(), std::stoi(row.typed));
        } else {
            EXPECT_THAT(metadata.written, IsEmpty());
            // The toggle starts off inside the European Union and on elsewhere, so the expected
            // value depends on the device the test runs on.
            EXPECT_EQ(gate->optInToggle->IsOn(), !DeviceUtils::IsEuropeanUnion());
            EXPECT_EQ(StoredAge(), 0) << "the age is kept only with its answers";
        }
    }
}

// Of "456" the third digit is dropped, leaving "45". Two backspaces empty the field, which brings
// the placeholder back and disables the button.
TEST_F(AgeGate, TheKeypadTakesTwoDigitsAndNeverAnAgeOfNought) {
    Open();
    gate->Present();
    EXPECT_FALSE(gate->continueButton->IsInteractable());

    Type("456");
    EXPECT_EQ(gate->ageLabel->Text(), "45");
    EXPECT_FALSE(gate->placeholderLabel->GetNode().IsActive());
    EXPECT_TRUE(gate->continueButton->IsInteractable());

    gate->Backspace();
    gate->Backspace();
    EXPECT_FALSE(gate->continueButton->IsInteractable());
    EXPECT_TRUE(gate->placeholderLabel->GetNode().IsActive());

    Type("00");
    EXPECT_FALSE(gate->continueButton->IsInteractable());
    // Called directly, past the disabled button, to show that the gate itself also refuses an age
    // of 0.
    gate->ContinueFlow();
    EXPECT_TRUE(gate->ageGate->IsActive()) << "an age of 0 is refused";
    EXPECT_THAT(metadata.written, IsEmpty());
    EXPECT_TRUE(gate->ShouldPresent());
}

TEST_F(AgeGate, OnAKeyboardTheAgeIsTypedAsOnTheKeypadWhileTheQuestionIsOpen) {
    Open();
    EXPECT_FALSE(Input::WantsText()) << "no typing before the question";
    gate->Present();
    Step();
    EXPECT_TRUE(Input::WantsText()) << "the window must pass typed text on";

    // Digits only, two at most, from the row or the number pad alike; Backspace takes the last back.
    for (const InputEvent& event : std::initializer_list<InputEvent>{
             TextEvent{"4"}, TextEvent{"x"}, TextEvent{"17"}, KeyEvent{Key::Backspace}, TextEvent{"2"}}) {
        Input::Push(event);
        Step();
    }
    EXPECT_EQ(gate->ageLabel->Text(), "42");
    EXPECT_TRUE(gate->continueButton->IsInteractable());

    Input::Push(KeyEvent{Key::Enter});
    Step();
    EXPECT_TRUE(gate->normalFlow->IsActive()) << "Enter goes on as Continue does";
    EXPECT_FALSE(Input::WantsText()) << "the question has closed";

    Input::Push(TextEvent{"9"});
    Step();
    EXPECT_EQ(gate->ageLabel->Text(), "42") << "nothing is typed into a closed question";
}

// The keyboard reaches the question only where a tap would: a dialog over it takes neither.
TEST(AgeGateInTheGame, TheKeyboardTypesNoAgeAndGoesNoFurtherBehindADialog) {
    GameDriver game;
    game.WaitFor("the welcome", [&] { return game.IsShown("Welcome/Start"); });
    game.Tap("Welcome/Start");
    game.WaitFor("the age question", [&] { return game.IsShown("AgeQuestion"); });
    game.Wait(0.5);
    // A digit typed, then a key tapped.
    Input::Push(TextEvent{"3"});
    game.Wait(0.1);
    game.Tap("Digit4");
    const Label& age = game.Find("AgeQuestion/Age").Require<Label>();
    ASSERT_EQ(age.Text(), "34");

    NotificationBuilder().SetHeader("Header").SetMessage("Over the question").AddOption("Close").Present();
    game.WaitFor("the dialog", [&] { return game.IsShown("Notification/Dialog"); });
    game.Wait(0.5);
    // Backspace comes first on purpose. With "34" the field is full, and a 5 on its own would be
    // dropped even if it got through; after a Backspace that got through, the label would read
    // "35".
    for (const InputEvent& event :
         std::initializer_list<InputEvent>{KeyEvent{Key::Backspace}, TextEvent{"5"}, KeyEvent{Key::Enter}}) {
        Input::Push(event);
        game.Wait(0.1);
    }
    EXPECT_EQ(age.Text(), "34") << "typed behind the dialog";
    EXPECT_FALSE(game.IsShown("PrivacyChoice")) << "Enter went on behind the dialog";

    MessageCenter::QueueMessage<MessageID::DismissScreen>(PanelType::Notification);
    game.WaitFor("the dialog to close", [&] { return !game.IsShown("Notification/Dialog"); });
    game.Wait(0.5);
    // The same key works once the dialog has closed, so it was the dialog that held it back. An
    // age of 34 leads to the privacy choice.
    Input::Push(KeyEvent{Key::Enter});
    game.WaitFor("the privacy choice", [&] { return game.IsShown("PrivacyChoice/Confirm"); });
}

// The record is open from the start, yet the write waits for CompleteFlow and happens once. A
// toggle that is off becomes doNotSell true and allowCollection false.
TEST_F(AgeGate, TheOptInAnswerIsWrittenWithTheAgeAndTheQuestionDoesNotReturn) {
    Open();
    RecordArrives();
    gate->Present();
    Type("30");
    gate->ContinueFlow();
    gate->optInToggle->SetOnSilently(false);
    // The toggle was set silently, so the test reports the choice to the gate itself.
    gate->OptInSelection();
    gate->CompleteFlow();

    ASSERT_THAT(metadata.written, SizeIs(1));
    EXPECT_TRUE(metadata.written[0].didRespond);
    EXPECT_EQ(metadata.written[0].age, 30);
    EXPECT_TRUE(metadata.written[0].doNotSell);
    EXPECT_FALSE(metadata.written[0].allowCollection);
    EXPECT_EQ(StoredAge(), 30);
    EXPECT_FALSE(gate->Present()) << "the age is known";
}

// The gate holds on to the answers of a 9-year-old, which would otherwise be written at once, and
// the arriving record sets off the single write.
TEST_F(AgeGate, AnswersGivenBeforeTheRecordIsOpenAreWrittenAsItArrives) {
    Open();
    gate->Present();
    Type("9");
    gate->ContinueFlow();
    EXPECT_THAT(metadata.written, IsEmpty()) << "no record to write to";

    RecordArrives();
    ASSERT_THAT(metadata.written, SizeIs(1));
    EXPECT_TRUE(metadata.written[0].didRespond);
    EXPECT_EQ(metadata.written[0].age, 9);
}

// A locally stored age of 25 keeps the question away only until the record arrives. The record has
// no response in it, so the local age is dropped to 0 and the player is asked again.
TEST_F(AgeGate, ARecordWithoutAnswersAsksAgainAndNeverGetsAnEmptyAnswer) {
    SaveManager::Save(AgeGatePanel::kAgePrefKey, std::int32_t{25}, SaveManager::kUserPrefsFile);
    Open();
    EXPECT_FALSE(gate->ShouldPresent());

    MessageCenter::QueueMessage<MessageID::MetadataUpdated>(PlayerMetadata());
    Step(2);
    EXPECT_THAT(metadata.written, IsEmpty()) << "no unanswered record is written";
    EXPECT_TRUE(gate->ShouldPresent());
    EXPECT_EQ(StoredAge(), 0);
}

// A record with a response supplies the age when it has one. The second record still says that the
// player responded but carries 0, and 0 must not overwrite the 41 already stored.
TEST_F(AgeGate, AnAnswerFromAnotherDeviceIsTakenAndOneWithoutAnAgeKeepsTheLocalOne) {
    Open();
    PlayerMetadata answered;
    answered.privacy = {.didRespond = true, .age = 41};
    MessageCenter::QueueMessage<MessageID::MetadataUpdated>(answered);
    Step(2);
    EXPECT_EQ(gate->SavedAge(), 41);

    answered.privacy.age = 0;
    MessageCenter::QueueMessage<MessageID::MetadataUpdated>(answered);
    Step(2);
    EXPECT_EQ(gate->SavedAge(), 41);
    EXPECT_EQ(StoredAge(), 41);
}

} // namespace
} // namespace varelon
