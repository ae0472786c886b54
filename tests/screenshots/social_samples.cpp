/*
 * Each function here plays the game from its map to one social situation, ready for a picture.
 * They start from ShowMap, directly or through another function, and tap controls by name; the
 * later stages of a situation build on the earlier ones. The friends and mailbox samples then put
 * made-up players, parcels and requests straight into the open panel, so the panel must be found
 * before it can be filled.
 */
#include "screenshots/social_samples.h"

#include "backend/records/mailbox_records.h"
#include "backend/records/player_records.h"
#include "content/localization/localizer.h"
#include "platform/ad_networks/house_ad_network.h"
#include "screenshots/map_samples.h"
#include "screenshots/shots.h"
#include "support/game/game_driver.h"
#include "ui/friends/friends_panel.h"
#include "ui/mailbox/mailbox_panel.h"

#include <string>
#include <vector>

namespace varelon {
namespace {

const char* const kNames[] = {"Marisol", "Quentin", "Ayaka", "Bartholomew",
                              "Ines",    "Tobiah",  "Lucja", "Rafe"};

// Goes round the list of names starting at `from`, so a count beyond its end is fine: Players(4,
// 3) gives Bartholomew, Ines, Tobiah and Lucja.
std::vector<PlayerData> Players(std::size_t count, std::size_t from = 0) {
    std::vector<PlayerData> players;
    for (std::size_t i = 0; i < count; ++i) {
        PlayerData player;
        player.displayName = kNames[(from + i) % std::size(kNames)];
        player.friendCode = "CODE" + std::to_string(i);
        players.push_back(player);
    }
    return players;
}

/// A message in both of the game's languages, as the server writes one.
Parcel Note(std::string english, std::string french, std::int32_t priority) {
    Parcel parcel;
    // The ID is the text's first six characters, taken before the text is moved into the message
    // below. Notes that begin alike would share an ID.
    parcel.parcelID = english.substr(0, 6);
    parcel.priority = priority;
    parcel.message = {{10, std::move(english)}, {14, std::move(french)}};
    return parcel;
}

} // namespace

void ShowFriends(GameDriver& game) {
    ShowMap(game);
    game.Tap("Friends");
    game.Wait(0.8);
    // Eight friends use each sample name once.
    game.Find("FriendsPanel").Require<FriendsPanel>().SetupFriends(Players(8), Players(4, 3));
}

void ShowAddFriends(GameDriver& game) {
    ShowFriends(game);
    game.Tap("AddFriendTab");
}

void ShowMailbox(GameDriver& game) {
    ShowMap(game);
    game.Tap("Mailbox");
    game.Wait(0.8);
    auto& panel = game.Find("MailboxPanel").Require<MailboxPanel>();
    Parcel gift = Note("A little something for your next level. Enjoy!",
                       "Un petit quelque chose pour votre prochain niveau. Profitez-en\u00a0!", 5);
    gift.contents = {{"ac8d884ca862aa2fe70c7693059eb1b1", 20}};
    const std::vector<Parcel> gifts{gift};
    const std::vector<Parcel> notes{
        Note("Marisol beat your score on level 3 by 1250 points!",
             "Marisol a battu votre score au niveau 3 de 1250 points\u00a0!", 0),
        Note("The orchard's pickers thank you for your help this week.",
             "Les cueilleurs du verger vous remercient de votre aide cette semaine.", 8),
        Note("Quentin beat your score on level 2 by 300 points!",
             "Quentin a battu votre score au niveau 2 de 300 points\u00a0!", 0)};
    std::vector<FriendRequest> requests;
    for (const char* name : {"Ayaka", "Tobiah"}) {
        FriendRequest request;
        request.status = FriendRequest::Status::Pending;
        request.fromDisplayName = name;
        request.fromPlayerId = name;
        requests.push_back(request);
    }
    panel.itemList.SetUpList(gifts);
    panel.textList.SetUpList(notes);
    panel.friendRequests.SetUpList(requests);
    // Since the lists are set directly, the notice and the sections are switched by hand to match
    // what they now hold.
    panel.emptyNotice->SetActive(false);
    for (const auto& section : {panel.giftsSection, panel.notesSection, panel.requestsSection}) {
        section->SetActive(true);
    }
    panel.requestAnswers->SetActive(true);
    // Two of the messages are open to be read.
    panel.itemList.Entries()[0]->ToggleExpansion();
    panel.textList.Entries()[0]->ToggleExpansion();
}

// Puts nothing into the panel and waits for nothing after the tap, so settling is left to the
// caller.
void ShowEmptyMailbox(GameDriver& game) {
    ShowMap(game);
    game.Tap("Mailbox");
}

void ShowProfile(GameDriver& game) {
    ShowMap(game);
    game.Tap("Player");
}

void ShowDailyGiftStreak(GameDriver& game) {
    ShowMap(game);
    // The awaited text comes from the localizer, so the wait doesn't depend on the wording or the
    // language.
    const std::string ready = game.Service<Localizer>().GetLocalizedText("$Main_Gift_Ready");
    game.WaitFor("the gift to be ready", [&] { return game.TextOf("GiftTimer") == ready; });
    game.Tap("Gift");
    game.Wait(1.6);
}

// Lets the claim begun by ShowDailyGiftStreak run on: 1.6 and 3 seconds make 4.6 after the tap on
// the gift.
void ShowDailyGift(GameDriver& game) {
    ShowDailyGiftStreak(game);
    game.Wait(3);
}

void WinTheDailyGiftBonus(GameDriver& game) {
    ShowDailyGift(game);
    game.Tap("Collect");
    game.WaitFor("the bonus", [&] { return game.IsShown("WatchBonusAd"); }, 30);
    game.Tap("WatchBonusAd");
    game.WaitFor("the ad", [&] { return game.IsShown("AdCard"); }, 10);
    // Sits the ad out for its full length and half a second more, before looking for the card that
    // it earns.
    game.Wait(HouseAdNetwork::kAdSeconds + 0.5);
    game.WaitFor("the bonus card", [&] { return game.IsShown("NextReward"); }, 25);
    // Settles here as well, so the new card has eased in by the time this returns.
    game.Wait(kSettleSeconds);
}

} // namespace varelon
