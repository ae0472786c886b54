#pragma once

#include "content/rewards/leaderboard_data.h"
#include "platform/engine/component.h"
#include "platform/library/callback.h"
#include "platform/library/handle.h"
#include "platform/render/sprite.h"
#include "ui/lists/list_view.h"

#include <span>
#include <string>
#include <vector>

namespace varelon {

class IVictoryHost;
class Image;
class ImageCache;
class Label;
class LocalizedString;
class Localizer;

/// One row of the level's leaderboard: rank, name, score, and a taunt for a friend the player has beaten.
/// While enabled it hears that a taunt went out, and hides its button when the taunt was for its player.
// The name that the panels' templates and their list views know it by.
// NOLINTNEXTLINE(readability-identifier-naming)
class VictoryLeaderboard_Entry final : public ListViewEntryOf<LeaderboardData> {
public:
    /// Without an image cache, rows keep the picture their scene gave them; without a localizer, scores are
    /// grouped as in English.
    VictoryLeaderboard_Entry(ImageCache* imageCache, const Localizer* localizer)
        : imageCache(imageCache), localizer(localizer) {}

    /// The player's photo replaces the row's picture once it has arrived.
    void SetEntryData(const LeaderboardData& data) override;
    /// Asks the leaderboard to confirm a taunt of this row's player.
    void SendTaunt();
    void TauntSent(const LeaderboardData& sent);

    const LeaderboardData& Data() const {
        return leaderboardData;
    }

    Handle<Label> rankText;
    Handle<Label> nameText;
    Handle<Label> scoreText;
    Handle<Image> iconImage;
    Handle<Node> tauntButton;

private:
    void OnEnable() override;
    void OnDisable() override;

    ImageCache* imageCache;
    const Localizer* localizer;
    SpriteRef defaultIcon;
    bool defaultIconTaken = false;
    LeaderboardData leaderboardData;
};

using VictoryLeaderboardListView = ListView<VictoryLeaderboard_Entry, LeaderboardData>;

/// The taunt button of a row; a button with no row does nothing.
class TauntPlayerButton final : public Component {
public:
    void SendTaunt();

    Handle<VictoryLeaderboard_Entry> listEntry;
};

/// Asks the player before a taunt goes out, then says that it went. The server's answer is not awaited.
class TauntConfirmation final : public Component {
public:
    static constexpr float kIconLifetimeSeconds = 172'800;

    TauntConfirmation(IVictoryHost& host, ImageCache* imageCache);

    /// Names the player on every label and shows the default picture until their photo arrives.
    void SetLeaderboardData(const LeaderboardData& data);
    void Present();
    void Dismiss();
    /// The confirm button.
    void SendTaunt();
    void Sent();
    void IconUpdated(const SpriteRef& sprite);

    bool IsShown() const;

    SpriteRef defaultIcon;
    std::vector<Handle<Image>> playerIcon;
    std::vector<Handle<LocalizedString>> playerName;
    Handle<Node> confirmPrompt;
    Handle<Node> sentPrompt;
    /// The dimmer and card that hold both prompts.
    Handle<Node> confirmation;
    /// What pops in as the confirmation opens.
    Handle<Node> card;
    std::string tauntSound;

private:
    Sequence PopIn();

    IVictoryHost& host;
    ImageCache* _imageCache;
    LeaderboardData leaderboardData;
};

/// The level's leaderboard around the player: the rows ranked above, the player's own, then those below.
/// While enabled it turns a row's taunt into the confirmation.
class VictoryLeaderboardDisplay final : public Component {
public:
    /// A row of the player's own rank is in neither list. The id is the leaderboard's, kept for its rows.
    void Setup(std::span<const LeaderboardData> otherPlayerData, const LeaderboardData& playerData,
               const std::string& leaderboardID, const std::string& youLabel);
    /// Slides the board in and drops its rows into place one after another; then `onComplete`.
    void PlayShowAnim(Callback<> onComplete);
    void TauntPlayer(const LeaderboardData& data);

    Handle<TauntConfirmation> tauntConfirmation;
    VictoryLeaderboardListView AboveAnchor;
    VictoryLeaderboardListView BelowAnchor;
    Handle<VictoryLeaderboard_Entry> PlayerEntry;
    /// What slides in.
    Handle<Node> board;
    std::string rowSound;
    float showSeconds = 0.45f;
    float rowInterval = 0.12f;

private:
    void OnEnable() override;
    void OnDisable() override;
    Sequence ShowAnim(Callback<> onComplete);
};

} // namespace varelon
