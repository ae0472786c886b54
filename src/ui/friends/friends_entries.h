#pragma once

#include "backend/records/player_records.h"
#include "content/rewards/leaderboard_data.h"
#include "platform/library/handle.h"
#include "platform/render/sprite.h"
#include "ui/lists/list_view.h"

#include <string>

namespace varelon {

class IFriendListHandler;
class Image;
class ImageCache;
class Label;
class Localizer;

// The entries keep the names that the panels' templates and their list views know them by.
// NOLINTBEGIN(readability-identifier-naming)

/// One player of the friends panel: a friend, or a suggested player with a button that adds them. Names are
/// shown as the player wrote them, never as markup.
class FriendsList_Entry final : public ListViewEntryOf<PlayerData> {
public:
    FriendsList_Entry(IFriendListHandler& friendHandler, ImageCache* imageCache, Localizer* localizer);

    /// The photo replaces the template's picture once it has arrived.
    void SetEntryData(const PlayerData& record) override;
    void SetIcon(const SpriteRef& sprite);
    void SetIndexData(int index, int score);
    /// The add button: asks for this player by their code, and tells how it went.
    void AddSuggestedFriend();

    const PlayerData& Data() const {
        return _playerData;
    }

    Handle<Label> _nameText;
    Handle<Image> _iconImage;
    Handle<Node> _addButton;
    Handle<Label> _indexText;
    Handle<Label> _scoreText;

private:
    void OnDestroy() override;

    IFriendListHandler& friendHandler;
    ImageCache* imageCache;
    Localizer* localizer;
    PlayerData _playerData;
    /// The photo asked for, to be released with the entry.
    std::string requestedPhoto;
};

using FriendsListView = ListView<FriendsList_Entry, PlayerData>;

/// One row of the friends' leaderboard: rank, name, photo and score.
class LeaderboardList_Entry final : public ListViewEntryOf<LeaderboardData> {
public:
    LeaderboardList_Entry(ImageCache* imageCache, const Localizer* localizer)
        : _imageCache(imageCache), localizer(localizer) {}

    void SetEntryData(const LeaderboardData& row) override;
    void SpriteFetched(const SpriteRef& sprite);

    const LeaderboardData& Data() const {
        return leaderboardData;
    }

    Handle<Label> _nameText;
    Handle<Image> _iconImage;
    Handle<Label> _indexText;
    Handle<Label> _scoreText;

private:
    ImageCache* _imageCache;
    /// Null where there is none: the numbers are then written as in English.
    const Localizer* localizer;
    LeaderboardData leaderboardData;
};

using LeaderboardListView = ListView<LeaderboardList_Entry, LeaderboardData>;

/// An invitation to the game, which nothing sends yet: the entry only keeps its pictures and names itself.
class InvitationList_Entry final : public ListViewEntryOf<PlayerData> {
public:
    static constexpr std::string_view kNameText = "Notification";

    void SetEntryData(const PlayerData& record) override;

    Handle<Image> _mediaImage;
    Handle<Image> _iconImage;
    Handle<Label> _nameText;
};

/// The list of invitations; there is nothing to fill it from, so it starts empty.
class InvitationList final : public Component {};

// NOLINTEND(readability-identifier-naming)

} // namespace varelon
