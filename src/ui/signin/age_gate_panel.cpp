#include "ui/signin/age_gate_panel.h"

#include "backend/caches/record_handlers.h"
#include "core/device/device_utils.h"
#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "platform/engine/input/input.h"
#include "platform/engine/node.h"
#include "platform/library/json/json_mapper.h"
#include "platform/library/log.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/graphic.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/pointer/hit_test.h"
#include "ui/signin/login_panel.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <variant>

namespace varelon {
namespace {

constexpr std::string_view kPrefs = SaveManager::kUserPrefsFile;

/// The typed age; 0 when the text is not a number.
std::int32_t ParseAge(const std::string& text) {
    std::int32_t age = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), age);
    return error == std::errc() && end == text.data() + text.size() ? age : 0;
}

void SetShown(const Handle<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

} // namespace

AgeGatePanel::AgeGatePanel(IMetadataHandler& metadataHandler) : metadataHandler(metadataHandler) {}

void AgeGatePanel::OnCreate() {
    savedAge = SaveManager::LoadOrGetDefault<std::int32_t>(kAgePrefKey, 0, kPrefs);
    MessageCenter::AddListener<MessageID::MetadataUpdated>(*this, &AgeGatePanel::SavePrefs);
}

void AgeGatePanel::OnDestroy() {
    WantTyping(false);
    MessageCenter::RemoveListener<MessageID::MetadataUpdated>(*this);
}

void AgeGatePanel::Update() {
    if (Asking()) TakeTyped();
    WantTyping(Asking());
}

bool AgeGatePanel::Asking() const {
    return ageGate && ageGate->IsActiveInScene();
}

void AgeGatePanel::OnDisable() {
    WantTyping(false);
}

void AgeGatePanel::WantTyping(bool wanted) {
    // Typed text comes only while someone wants it: the window turns text input on and off to match.
    if (std::exchange(typing, wanted) != wanted) Input::SetWantsText(wanted);
}

bool AgeGatePanel::InReach() const {
    if (!continueButton) return true;
    // What a tap on Continue would touch first; a dialog over the question would be that.
    const Graphic* top = GraphicAt(ScreenCenterOf(continueButton->GetNode()));
    for (const Node* node = top ? &top->GetNode() : nullptr; node; node = node->Parent()) {
        if (node == ageGate.Get()) return true;
    }
    return !top;
}

void AgeGatePanel::TakeTyped() {
    const auto typing = [](const InputEvent& event) {
        return std::holds_alternative<TextEvent>(event) || std::holds_alternative<KeyEvent>(event);
    };
    // The keyboard does what the keypad and Continue do, and so nothing while they are covered. The cover is
    // looked for only when something was typed.
    if (std::ranges::none_of(Input::Events(), typing) || !InReach()) return;
    for (const InputEvent& event : Input::Events()) {
        if (const auto* typed = std::get_if<TextEvent>(&event)) {
            for (const char character : typed->text) {
                if (character >= '0' && character <= '9') AppendDigit(std::string(1, character));
            }
        } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
            if (key->key == Key::Backspace) Backspace();
            // Continue, as the button would: it refuses what the button would not take.
            if (key->key == Key::Enter) ContinueFlow();
        }
        // The answer may have closed the question.
        if (!Asking()) return;
    }
}

bool AgeGatePanel::Present() {
    if (savedAge <= 0) {
        DoPresent();
        return true;
    }
    if (loginPanel) loginPanel->UpdateAge();
    return false;
}

void AgeGatePanel::DoPresent() {
    if ((ageGate && ageGate->IsActive()) || privacyPreferences.didRespond) return;

    GetNode().SetActive(true);
    SetShown(ageGate, true);
    SetShown(normalFlow, false);
    SetShown(ageRestrictedFlow, false);
    RefreshInput();
    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
}

void AgeGatePanel::AppendDigit(const std::string& digit) {
    if (ageInputText.size() >= kMaxDigits) return;

    ageInputText += digit;
    RefreshInput();
}

void AgeGatePanel::Backspace() {
    if (ageInputText.empty()) return;

    ageInputText.pop_back();
    RefreshInput();
}

void AgeGatePanel::RefreshInput() {
    const bool typed = !ageInputText.empty();
    if (placeholderLabel) placeholderLabel->GetNode().SetActive(!typed);
    if (ageLabel) {
        ageLabel->GetNode().SetActive(typed);
        ageLabel->SetText(ageInputText);
    }
    // An age of 0 would read as one that was never asked.
    if (continueButton) continueButton->SetInteractable(ParseAge(ageInputText) > 0);
}

void AgeGatePanel::ContinueFlow() {
    const std::int32_t age = ParseAge(ageInputText);
    if (age <= 0) return;

    enteredAge = age;
    privacyPreferences.age = age;
    privacyPreferences.ageRestricted = age <= kRestrictedAge;

    if (age <= kRestrictedAge) {
        privacyPreferences.didRespond = true;
        privacyPreferences.ageRestricted = true;
        privacyPreferences.doNotSell = true;
        privacyPreferences.allowCollection = false;
        CompleteFlow();
        Log::Info("[Prviacy] Registered as an underage user.");
        return;
    }

    Log::Info("[Prviacy] Registered as an adult user.");
    // Players in the Union start opted out.
    if (optInToggle) optInToggle->SetOnSilently(!DeviceUtils::IsEuropeanUnion());
    SetShown(ageGate, false);
    SetShown(normalFlow, true);
    Log::Info("[Prviacy] Showing privacy opt-in.");
}

void AgeGatePanel::OptInSelection() {
    const bool optedIn = optInToggle && optInToggle->IsOn();
    privacyPreferences.didRespond = true;
    privacyPreferences.allowCollection = optedIn;
    privacyPreferences.doNotSell = !optedIn;
    Log::Info("Opted in: {0}\n{1}", optedIn, ToJson(privacyPreferences).ToString());
}

void AgeGatePanel::NoPrivacySelection() {
    privacyPreferences.didRespond = true;
    privacyPreferences.ageRestricted = false;
    privacyPreferences.doNotSell = false;
    privacyPreferences.allowCollection = true;
}

void AgeGatePanel::ToggleAgeRestriction(bool isRestricted) {
    privacyPreferences.ageRestricted = isRestricted;
}

void AgeGatePanel::CompleteFlow() {
    // Before the player's records are open the answers wait for them: SavePrefs writes them as the record
    // arrives. A write now would be refused.
    if (recordArrived) metadataHandler.UpdatePrivacy(privacyPreferences);
    if (enteredAge > 0) savedAge = enteredAge;
    GetNode().SetActive(false);
    if (loginPanel) loginPanel->Present();
    SaveAge();
}

void AgeGatePanel::SaveAge() const {
    SaveManager::Save(kAgePrefKey, savedAge, kPrefs);
    SaveManager::WriteToDisk(kPrefs);
}

void AgeGatePanel::SavePrefs(const PlayerMetadata& metadata) {
    recordArrived = true;
    if (metadata.privacy.didRespond) {
        // Answered on another device, or earlier on this one: not asked again.
        if (metadata.privacy.age > 0) savedAge = metadata.privacy.age;
        SaveAge();
        return;
    }

    if (privacyPreferences.didRespond) {
        metadataHandler.UpdatePrivacy(privacyPreferences);
        return;
    }

    // The age was kept, but its answers never reached the record: ask again rather than leave the record
    // unanswered, which would hold back everything that waits for them.
    if (savedAge == 0) return;
    Log::Info("[Prviacy] The privacy answers are missing; asking the age again.");
    savedAge = 0;
    SaveManager::Delete(kAgePrefKey, kPrefs);
    SaveManager::WriteToDisk(kPrefs);
    if (loginPanel) loginPanel->ProceedToAgeGate();
}

} // namespace varelon
