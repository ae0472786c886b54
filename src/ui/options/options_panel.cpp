/*
 * Loads the player's preferences when the panel opens, sends each change out as a message and
 * stores the local ones when it closes. The setters all pass through Apply, which drops the value
 * unless _panelOpen is set. That makes the order in Present and Dismiss matter: the flag goes up
 * before LoadOptions, which relies on the setters, and down before SaveOptions, which reads the
 * fields directly. The taunt mute is read from the metadata record and is not among the values
 * saved here.
 */
#include "ui/options/options_panel.h"

#include "backend/auth/auth_handler.h"
#include "backend/auth/player_account.h"
#include "backend/caches/record_handlers.h"
#include "content/localization/components/localized_string.h"
#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "core/notifications/notification_builder.h"
#include "core/saves/save_manager.h"
#include "platform/widgets/controls/slider.h"
#include "platform/widgets/controls/toggle.h"
#include "ui/level_start/level_selections.h"
#include "ui/map/map_services.h"

#include <algorithm>

namespace varelon {
namespace {

constexpr std::string_view kPrefs = SaveManager::kUserPrefsFile;

// Used on the way in and again on saving: 1.3 becomes 1 and -0.2 becomes 0.
float Clamped(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

/// A setting changes, and goes out on the bus, only while the panel is open.
template <MessageID Id, class T>
void Apply(bool panelOpen, T& setting, T value) {
    // While the panel is closed, the field keeps its value and no message is queued, so a stray
    // callback from a control has no effect.
    if (!panelOpen) return;
    setting = value;
    MessageCenter::QueueMessage<Id>(setting);
}

std::string Localized(const Localizer* localizer, std::string_view key) {
    return localizer ? localizer->GetLocalizedText(key) : std::string(key);
}

} // namespace

OptionsPanel::OptionsPanel(ILevelChoice& levelChoice, ILevelSelections& levelSelections,
                           IAccountScenes& scenes, PlayerAccount* account, IMetadataHandler& metadataHandler,
                           IAuthHandler& authHandler, Localizer* localizer)
    : levelChoice(levelChoice),
      levelSelections(levelSelections),
      scenes(scenes),
      account(account),
      metadataHandler(metadataHandler),
      authHandler(authHandler),
      localizer(localizer) {}

void OptionsPanel::Present() {
    // The settings go out before the panel reports itself open.
    TriggerPresent();
    // Has to come before LoadOptions, whose setters would otherwise discard every value just read.
    _panelOpen = true;
    LoadOptions();
    ReportPresented();
}

void OptionsPanel::Dismiss() {
    TriggerDismiss();
    // Dismissing a panel that is not open still triggers and reports the dismissal, but saves
    // nothing.
    if (_panelOpen) {
        // Lowered before saving, so that a control that still answers during the closing cannot
        // alter a setting.
        _panelOpen = false;
        SaveOptions();
    }
    ReportDismissed();
}

void OptionsPanel::SetSfxVolume(float value) {
    Apply<MessageID::SetSFXVolume>(_panelOpen, _sfxVolume, Clamped(value));
}

void OptionsPanel::SetMusicVolume(float value) {
    Apply<MessageID::SetMusicVolume>(_panelOpen, _musicVolume, Clamped(value));
}

void OptionsPanel::SetSfxOn(bool value) {
    Apply<MessageID::SetSFXOn>(_panelOpen, _sfxOn, value);
}

void OptionsPanel::SetMusicOn(bool value) {
    Apply<MessageID::SetMusicOn>(_panelOpen, _musicOn, value);
}

void OptionsPanel::SetHintsOn(bool value) {
    Apply<MessageID::SetHintsOn>(_panelOpen, _hintsOn, value);
}

void OptionsPanel::SetHapticsDisabled(bool value) {
    Apply<MessageID::DisableHaptics>(_panelOpen, _hapticsDisabled, value);
}

void OptionsPanel::SetTauntMuteOn(bool value) {
    Apply<MessageID::MuteTaunts>(_panelOpen, _tauntMuteOn, value);
}

// The stored values go through the setters, so a volume is clamped before it reaches a field or a
// slider: a stored 1.5 is shown as 1. A key that was never saved takes the default given here.
// Called while the panel is closed, this leaves the fields as they were and shows and sends those.
void OptionsPanel::LoadOptions() {
    SetSfxVolume(SaveManager::LoadOrGetDefault(SaveManager::kSaveKeySfxVolume, 1.0f, kPrefs));
    SetMusicVolume(SaveManager::LoadOrGetDefault(SaveManager::kSaveKeyMusicVolume, 1.0f, kPrefs));
    SetSfxOn(SaveManager::LoadOrGetDefault(SaveManager::kSaveKeySfxOn, true, kPrefs));
    SetMusicOn(SaveManager::LoadOrGetDefault(SaveManager::kSaveKeyMusicOn, true, kPrefs));
    SetHintsOn(SaveManager::LoadOrGetDefault(SaveManager::kSaveKeyHintsOn, true, kPrefs));
    SetHapticsDisabled(SaveManager::LoadOrGetDefault(SaveManager::kSaveKeyDisableHaptics, false, kPrefs));
    SetTauntMuteOn(metadataHandler.GetMutePreferences().taunt);

    // The controls are set without a word back, which would only send each setting a third time.
    if (Slider* slider = _sfxSlider.Get()) slider->SetValueSilently(_sfxVolume);
    if (Slider* slider = _musicSlider.Get()) slider->SetValueSilently(_musicVolume);
    if (Toggle* toggle = _sfxToggle.Get()) toggle->SetOnSilently(_sfxOn);
    if (Toggle* toggle = _musicToggle.Get()) toggle->SetOnSilently(_musicOn);
    if (Toggle* toggle = _hintsToggle.Get()) toggle->SetOnSilently(_hintsOn);
    if (Toggle* toggle = _tauntToggle.Get()) toggle->SetOnSilently(_tauntMuteOn);
    if (Toggle* toggle = _hapticsToggle.Get(); toggle && _hapticsDisabled) toggle->SetOnSilently(true);

    if (LocalizedString* id = _playerIdText.Get()) {
        // Without an account, the word "missing" stands in for the player id.
        id->SetLabelParameters(account ? account->pid() : std::string("missing"));
    }
    // With the panel open, each local setting has already gone out once from its setter; this is
    // the second time. The taunt mute goes out only from its setter.
    SendLocalSettings();
}

// Does not look at _panelOpen, because Dismiss has already lowered it by the time it calls this.
void OptionsPanel::SaveOptions() {
    SaveManager::Save(SaveManager::kSaveKeySfxVolume, Clamped(_sfxVolume), kPrefs);
    SaveManager::Save(SaveManager::kSaveKeyMusicVolume, Clamped(_musicVolume), kPrefs);
    SaveManager::Save(SaveManager::kSaveKeySfxOn, _sfxOn, kPrefs);
    SaveManager::Save(SaveManager::kSaveKeyMusicOn, _musicOn, kPrefs);
    SaveManager::Save(SaveManager::kSaveKeyHintsOn, _hintsOn, kPrefs);
    SaveManager::Save(SaveManager::kSaveKeyDisableHaptics, _hapticsDisabled, kPrefs);
    // One write follows all six saves, rather than one for each.
    SaveManager::WriteToDisk();
    SendLocalSettings();
}

// Queues the fields directly instead of through Apply, so that it also works once the panel counts
// as closed.
void OptionsPanel::SendLocalSettings() const {
    MessageCenter::QueueMessage<MessageID::SetSFXVolume>(_sfxVolume);
    MessageCenter::QueueMessage<MessageID::SetMusicVolume>(_musicVolume);
    MessageCenter::QueueMessage<MessageID::SetSFXOn>(_sfxOn);
    MessageCenter::QueueMessage<MessageID::SetMusicOn>(_musicOn);
    MessageCenter::QueueMessage<MessageID::SetHintsOn>(_hintsOn);
    MessageCenter::QueueMessage<MessageID::DisableHaptics>(_hapticsDisabled);
}

// Clears the next puzzle and the chosen charms before the title loads, so that neither selection
// is carried over from the level just left. The settings are saved here because this method does
// not itself call Dismiss.
void OptionsPanel::QuitToTitle() {
    MessageCenter::QueueMessage<MessageID::QuittingToTitle>(true);
    levelChoice.SetNextPuzzle({});
    levelSelections.SetCharmSelection({});
    SaveOptions();
    scenes.LoadTitleScene();
}

// Only the red option carries an action, ConfirmDeleteAllData; the way back is added with a label
// alone.
void OptionsPanel::AskToDeleteAllData() {
    NotificationBuilder()
        .SetHeader(Localized(localizer, "$Options_Delete_Header"))
        .SetMessage(Localized(localizer, "$Options_Delete_Message"))
        .AddOption(Localized(localizer, "$Options_Delete_Confirm"),
                   {*this, [this] { ConfirmDeleteAllData(); }}, nullptr, ButtonConfig::OptionStyle::Red)
        .AddOption(Localized(localizer, "$Generic_Label_GoBack"))
        .Present();
}

void OptionsPanel::ConfirmDeleteAllData() {
    // A deletion that went through comes back as PlayerDeleted, on which the account clears the device and
    // returns to the title; one that failed is shown, and the player stays signed in.
    authHandler.DeleteAccount();
}

} // namespace varelon
