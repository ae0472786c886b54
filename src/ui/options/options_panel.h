#pragma once

#include "platform/library/handle.h"
#include "ui/screens/panel_base.h"

namespace varelon {

class IAccountScenes;
class IAuthHandler;
class ILevelChoice;
class ILevelSelections;
class IMetadataHandler;
class LocalizedString;
class Localizer;
class PlayerAccount;
class Slider;
class Toggle;

/// The player's own preferences: the two volumes, sound and music on or off, board hints, haptics and the
/// muting of taunts. Local ones live in "UserPrefs" and are saved when the panel closes; the taunt mute lives
/// in the player's metadata record. Every setting goes out on the bus, so that sound, music, hints and
/// haptics follow it. The controls change nothing while the panel is closed, nor during its closing.
/// It also shows the player id and leads back to the title, or to the deletion of the account.
class OptionsPanel final : public AnimatedPanel {
public:
    OptionsPanel(ILevelChoice& levelChoice, ILevelSelections& levelSelections, IAccountScenes& scenes,
                 PlayerAccount* account, IMetadataHandler& metadataHandler, IAuthHandler& authHandler,
                 Localizer* localizer);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::Options;
    }

    void Present() override;
    void Dismiss() override;

    float sfxVolume() const {
        return _sfxVolume;
    }
    float musicVolume() const {
        return _musicVolume;
    }
    bool sfxOn() const {
        return _sfxOn;
    }
    bool musicOn() const {
        return _musicOn;
    }
    bool hintsOn() const {
        return _hintsOn;
    }
    bool hapticsDisabled() const {
        return _hapticsDisabled;
    }
    bool tauntMuteOn() const {
        return _tauntMuteOn;
    }

    // Bound to the sliders and toggles. Volumes are kept within 0 to 1.
    void SetSfxVolume(float value);
    void SetMusicVolume(float value);
    void SetSfxOn(bool value);
    void SetMusicOn(bool value);
    void SetHintsOn(bool value);
    void SetHapticsDisabled(bool value);
    void SetTauntMuteOn(bool value);

    /// Reads every setting, shows it on the controls and sends it out.
    void LoadOptions();
    /// Writes the local settings to disk and sends them out again.
    void SaveOptions();

    /// Bound to the title button.
    void QuitToTitle();
    /// Bound to the delete button: asks before anything is deleted.
    void AskToDeleteAllData();
    /// The delete dialog's confirmation.
    void ConfirmDeleteAllData();

    Handle<Slider> _sfxSlider;
    Handle<Slider> _musicSlider;
    Handle<Toggle> _musicToggle;
    Handle<Toggle> _sfxToggle;
    Handle<Toggle> _hintsToggle;
    Handle<Toggle> _tauntToggle;
    Handle<Toggle> _hapticsToggle;
    /// Takes the player id as its one parameter.
    Handle<LocalizedString> _playerIdText;

private:
    void SendLocalSettings() const;

    ILevelChoice& levelChoice;
    ILevelSelections& levelSelections;
    IAccountScenes& scenes;
    PlayerAccount* account;
    IMetadataHandler& metadataHandler;
    IAuthHandler& authHandler;
    Localizer* localizer;

    float _sfxVolume = 1;
    float _musicVolume = 1;
    bool _sfxOn = true;
    bool _musicOn = true;
    bool _hintsOn = true;
    bool _hapticsDisabled = false;
    bool _tauntMuteOn = false;
    bool _panelOpen = false;
};

} // namespace varelon
