#pragma once

#include "backend/records/progress_records.h"
#include "platform/engine/component.h"
#include "platform/library/handle.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace varelon {

class Button;
class IMetadataHandler;
class Label;
class LoginPanel;
class Toggle;

/// Asks the player's age once, on a keypad of digits, inside the sign-in panel. From the age, and for adults
/// from an opt-in toggle, it derives the privacy answers that the ads and analytics read from the player's
/// metadata record, and keeps the age in "UserPrefs".
///
/// The age is saved only together with the answers, so a player who leaves before answering is asked again.
/// An age of 0 is not taken, since it reads as "not asked". While the question is open and nothing covers it,
/// digits, Backspace and Enter typed on a keyboard do what the keypad's keys and Continue do.
class AgeGatePanel final : public Component {
public:
    static constexpr std::string_view kAgePrefKey = "kUserAge";
    /// At this age and below the privacy answers are restricted.
    static constexpr std::int32_t kRestrictedAge = 16;
    static constexpr std::size_t kMaxDigits = 2;

    explicit AgeGatePanel(IMetadataHandler& metadataHandler);

    /// 0 while the age was not asked.
    std::int32_t SavedAge() const {
        return savedAge;
    }
    bool ShouldPresent() const {
        return savedAge == 0;
    }
    const PrivacyPreferences& Preferences() const {
        return privacyPreferences;
    }

    /// Opens the question and answers true while the age is missing; else lets the sign-in panel apply it.
    bool Present();

    // ---- Bound to the keypad, the toggle and the buttons

    void AppendDigit(const std::string& digit);
    void Backspace();
    void ContinueFlow();
    void OptInSelection();
    void NoPrivacySelection();
    void ToggleAgeRestriction(bool isRestricted);
    void CompleteFlow();

    Handle<Node> ageGate;
    Handle<Node> normalFlow;
    Handle<Node> ageRestrictedFlow;
    Handle<Toggle> optInToggle;
    Handle<Button> continueButton;
    Handle<Label> ageLabel;
    Handle<Label> placeholderLabel;
    Handle<LoginPanel> loginPanel;

private:
    void OnCreate() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The question is open and waits for an age.
    bool Asking() const;
    /// Nothing covers the question, so that a tap would reach its keypad and Continue.
    bool InReach() const;
    /// Asks the window for typed text, or gives it back.
    void WantTyping(bool wanted);
    void TakeTyped();

    void DoPresent();
    void RefreshInput();
    void SavePrefs(const PlayerMetadata& metadata);
    void SaveAge() const;

    IMetadataHandler& metadataHandler;
    std::int32_t savedAge = 0;
    /// Typed, and not yet confirmed by the answers.
    std::int32_t enteredAge = 0;
    PrivacyPreferences privacyPreferences;
    std::string ageInputText;
    /// The player's metadata record has been read, so it may be written.
    bool recordArrived = false;
    /// The window passes typed text on because the question asked for it.
    bool typing = false;
};

} // namespace varelon
