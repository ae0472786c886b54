#pragma once

namespace varelon {

class GameDriver;

/// The friends panel with a full list of friends, and its add-friend tab with suggested players.
void ShowFriends(GameDriver& game);
void ShowAddFriends(GameDriver& game);

/// The mailbox with gifts, messages and friend requests; and a new player's, empty.
void ShowMailbox(GameDriver& game);
void ShowEmptyMailbox(GameDriver& game);

/// The player's profile, opened from the badge on the map.
void ShowProfile(GameDriver& game);

/// The daily gift as it is claimed on the third day in a row: the streak's days, then the rewards.
void ShowDailyGiftStreak(GameDriver& game);
void ShowDailyGift(GameDriver& game);
/// The daily gift's bonus won with a video: one more card beside the gift's.
void WinTheDailyGiftBonus(GameDriver& game);

} // namespace varelon
