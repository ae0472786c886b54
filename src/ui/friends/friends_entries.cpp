/*
 * Fills the rows of the friend, suggestion, leaderboard and invitation lists, and sends a friend
 * request from a suggested player's row. Player names go through ShowPlainText, while photos are
 * asked of the image cache and reach the icon through a callback. Widget handles are checked
 * before use, so a template may leave out the parts it does not show.
 */
#include "ui/friends/friends_entries.h"

#include "backend/friends/friend_list_handler.h"
#include "content/localization/localizer.h"
#include "content/localization/thousands.h"
#include "core/images/image_cache.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/friends/friend_texts.h"

#include <string>

namespace varelon {

FriendsList_Entry::FriendsList_Entry(IFriendListHandler& friendHandler, ImageCache* imageCache,
                                     Localizer* localizer)
    : friendHandler(friendHandler), imageCache(imageCache), localizer(localizer) {}

void FriendsList_Entry::SetEntryData(const PlayerData& record) {
    // Stored before the photo is asked for, because the callback compares against this record and
    // AddSuggestedFriend takes the friend code from it.
    _playerData = record;
    if (Label* name = _nameText.Get()) ShowPlainText(*name, record.displayName);
    if (_iconImage && !record.photo.empty() && imageCache) {
        // Going from photo A to photo B gives A back here and leaves B to OnDestroy.
        if (!requestedPhoto.empty() && requestedPhoto != record.photo)
            imageCache->ReleaseSprite(requestedPhoto);
        requestedPhoto = record.photo;
        const std::string wanted = record.photo;
        // A reused entry that shows another player by the time the photo comes keeps its own.
        imageCache->GetSprite(wanted,
                              {*this,
                               [this, wanted](const SpriteRef& sprite) {
                                   if (_playerData.photo == wanted) SetIcon(sprite);
                               }},
                              ImageCache::kCacheExpirationSeconds);
    }
    // AddSuggestedFriend hides the button, so a reused row must show it again for its next player.
    if (_addButton) _addButton->SetActive(true);
}

void FriendsList_Entry::SetIcon(const SpriteRef& sprite) {
    if (Image* icon = _iconImage.Get()) icon->sprite = sprite;
}

// The index is written as given, so 0 shows as 0; the score gets no thousands separators here,
// unlike in the leaderboard rows.
void FriendsList_Entry::SetIndexData(int index, int score) {
    if (Label* text = _indexText.Get()) text->SetText(std::to_string(index));
    if (Label* text = _scoreText.Get()) text->SetText(std::to_string(score));
}

void FriendsList_Entry::AddSuggestedFriend() {
    // Hidden before the request goes out, so a second press cannot ask for the same player while
    // the first is under way.
    if (_addButton) _addButton->SetActive(false);
    friendHandler.AddFriendByCode(_playerData.friendCode)
        .Then(*this, [this](const Task<Result<FriendRequestResult>>& call) {
            PresentFriendResult(FriendResultOf(call), false, localizer);
        });
}

void FriendsList_Entry::OnDestroy() {
    // An empty name means that no photo was ever asked for, so there is nothing to give back.
    if (imageCache && !requestedPhoto.empty()) imageCache->ReleaseSprite(requestedPhoto);
}

void LeaderboardList_Entry::SetEntryData(const LeaderboardData& row) {
    leaderboardData = row;
    if (Label* name = _nameText.Get()) ShowPlainText(*name, row.PlayerName);
    if (_imageCache && _iconImage && !row.PlayerIcon.empty()) {
        _imageCache->GetSprite(row.PlayerIcon,
                               {*this, [this](const SpriteRef& sprite) { SpriteFetched(sprite); }},
                               ImageCache::kCacheExpirationSeconds);
    }
    if (Label* index = _indexText.Get()) index->SetText(std::to_string(row.PlayerRank));
    const SystemLanguage language = localizer ? localizer->CurrentLanguage() : SystemLanguage::English;
    if (Label* score = _scoreText.Get()) score->SetText(WithThousands(row.PlayerScore, language));
}

void LeaderboardList_Entry::SpriteFetched(const SpriteRef& sprite) {
    if (Image* icon = _iconImage.Get()) icon->sprite = sprite;
}

void InvitationList_Entry::SetEntryData(const PlayerData& /*record*/) {
    // This text is a constant and not a player's writing, so it is set without ShowPlainText.
    if (Label* name = _nameText.Get()) name->SetText(std::string(kNameText));
}

} // namespace varelon
