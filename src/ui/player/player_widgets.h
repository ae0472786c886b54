#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/player_records.h"
#include "backend/records/progress_records.h"
#include "platform/device/system_language.h"
#include "platform/engine/component.h"
#include "platform/library/date_time.h"
#include "platform/library/handle.h"
#include "platform/render/sprite.h"

#include <string>
#include <string_view>

namespace varelon {

class IAdHandler;
class IPlayerHandler;
class IPlayerHeartHandler;
class ITutorialDisplay;
class Image;
class Label;
class LocalizedString;
class PlayerAccount;

/// How long the next heart takes; the run-long heart tracker answers.
class IHeartCountdown {
public:
    virtual ~IHeartCountdown() = default;

    /// Zero while the hearts are full.
    virtual Duration TimeToNextHeart() const = 0;
};

/// The player's hearts, as a digit, and the time to the next heart (or a word that they are full). Where a
/// video would give a heart back, an effect beckons to it, but not while the menu is faded.
class PlayerHeartDisplay final : public Component, public IDataListener<PlayerHearts> {
public:
    static constexpr std::string_view kLocKeyHeartsFull = "$Main_Hearts_Full";
    /// Minutes and seconds, two digits each.
    static constexpr std::string_view timeFormat = "mm\\:ss";

    PlayerHeartDisplay(IPlayerHeartHandler& heartHandler, IHeartCountdown* tracker, IAdHandler* adHandler,
                       ITutorialDisplay* tutorialDisplay);

    void DataUpdated(PlayerHearts record) override;
    void Tick(int tick);
    void OnFadeUI(bool fade);
    /// The screen is not faded, no heart is left, a video is ready and the player has been shown the way to
    /// it.
    bool ShouldShowVFX() const;

    /// Each of these may be absent.
    Handle<Label> labelHearts;
    Handle<LocalizedString> labelTimeToNext;
    Handle<Node> watchAdForHeartVFX;
    std::string watchAdForHeartTutorial;
    /// GUIDs of the sounds of a heart gained and of one spent, once the count is known.
    std::string heartGainedSound;
    std::string heartLostSound;

private:
    void OnEnable() override;
    void OnDisable() override;
    void ShowVFX();

    IPlayerHeartHandler& heartHandler;
    IHeartCountdown* tracker;
    IAdHandler* adHandler;
    ITutorialDisplay* tutorialDisplay;
    PlayerHearts heartData;
    bool heartsKnown = false;
    bool isFaded = false;
};

/// The profile photo of the player who is signed in, on the image of its own node. Without a photo the image
/// keeps the picture it had.
class PlayerIconWidget final : public Component, public IDataListener<SpriteRef> {
public:
    explicit PlayerIconWidget(PlayerAccount* account);

    void DataUpdated(SpriteRef sprite) override;

private:
    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Register();

    PlayerAccount* _account;
    Handle<Image> image;
    SpriteRef placeholder;
    bool started = false;
    bool registered = false;
};

/// The player's name, from the sign-in's profile or else the player record, in the text
/// "$Generic_Label_PlayerName" on the localised label of its own node.
class PlayerNameWidget : public Component {
public:
    static constexpr std::string_view kNameKey = "$Generic_Label_PlayerName";

    PlayerNameWidget(PlayerAccount* account, IPlayerHandler* playerHandler);

    void PlayerUpdated(const PlayerData& player);
    void LanguageChanged(SystemLanguage language);
    virtual void UpdateLabel();

protected:
    LocalizedString* Label() const {
        return _label.Get();
    }

    PlayerAccount* _account;
    IPlayerHandler* _playerHandler;

private:
    void OnEnable() override;
    void OnDisable() override;

    Handle<LocalizedString> _label;
};

/// How the player signed in, as the one parameter of the label's own text: the text of the key that this
/// prefix and the name of the account's kind make, as "$Map_Account_Google".
class PlayerProviderWidget final : public PlayerNameWidget {
public:
    static constexpr std::string_view kProviderKeyPrefix = "$Map_Account_";

    using PlayerNameWidget::PlayerNameWidget;

    void UpdateLabel() override;
};

} // namespace varelon
