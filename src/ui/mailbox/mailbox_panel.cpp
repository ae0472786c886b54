/*
 * Fills the mailbox's three lists from the mail handler and passes the player's answers to
 * requests back to the handlers. While the panel is enabled, an update of the mailbox record leads
 * to SetupLists, which rebuilds the lists, clears the picks and sorts the notifications. Picks
 * arrive as FriendSelected messages and gather in selectedPlayers until a button answers them
 * together. Results of opened parcels arrive as a message too and go on to the rewards panel. The
 * badge widget listens to the same record on its own.
 */
#include "ui/mailbox/mailbox_panel.h"

#include "backend/caches/record_handlers.h"
#include "backend/friends/friend_list.h"
#include "content/rewards/reward_data.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/library/json/json_mapper.h"
#include "platform/library/log.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/label.h"
#include "ui/rewards/rewards_panel.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace varelon {

MailboxPanel::MailboxPanel(IMailboxHandler& mailHandler, IFriendListHandler& friendHandler)
    : mailHandler(mailHandler), friendHandler(friendHandler) {}

void MailboxPanel::OnEnable() {
    // The lists are also filled here at once, so the panel does not depend on a later update to
    // show its content.
    mailHandler.RegisterListener(*this);
    MessageCenter::AddListener<MessageID::FriendSelected>(*this, &MailboxPanel::SelectPlayer);
    MessageCenter::AddListener<MessageID::PlayerReceivedReward, AcceptParcelsResult>(
        *this, &MailboxPanel::ParcelsOpened);
    SetupLists();
    selectedPlayers.clear();
}

void MailboxPanel::OnDisable() {
    mailHandler.UnregisterListener(*this);
    MessageCenter::RemoveListener<MessageID::FriendSelected>(*this);
    MessageCenter::RemoveListener<MessageID::PlayerReceivedReward>(*this);
    selectedPlayers.clear();
}

void MailboxPanel::Dismiss() {
    mailHandler.MarkAllMessagesSeen();
    AnimatedPanel::Dismiss();
}

// The record itself is not used; SetupLists asks the handler for parcels and requests.
void MailboxPanel::DataUpdated(Mailbox /*record*/) {
    SetupLists();
}

void MailboxPanel::SetupLists() {
    std::vector<Parcel> notes;
    std::vector<Parcel> gifts;
    for (Parcel& parcel : mailHandler.GetMailboxPackages()) {
        (parcel.contents.empty() ? notes : gifts).push_back(std::move(parcel));
    }
    textList.SetUpList(notes);
    itemList.SetUpList(gifts);
    const auto requests = mailHandler.GetFriendRequests();
    friendRequests.SetUpList(requests);
    // The rebuilt requests all show their boxes unticked, so none stays picked unseen, to be answered by
    // the buttons for the picked ones.
    selectedPlayers.clear();
    // Sorting works on the entries' nodes, so it has to follow SetUpList on textList.
    SortNotifications();
    if (emptyNotice) emptyNotice->SetActive(notes.empty() && gifts.empty() && requests.empty());
    for (const auto& [section, shown] :
         {std::pair{giftsSection, !gifts.empty()}, std::pair{notesSection, !notes.empty()},
          std::pair{requestsSection, !requests.empty()}}) {
        if (section) section->SetActive(shown);
    }
    if (requestAnswers) requestAnswers->SetActive(!requests.empty());
}

void MailboxPanel::SortNotifications() {
    Node* content = textList.contentRect.Get();
    if (!content) return;
    std::vector<IMailEntry*> entries;
    // The entries are gathered before any is moved, because moving a node changes the child list
    // that this loop walks.
    for (const auto& child : content->Children()) {
        if (auto* entry = child->Get<Mailbox_NotificationList_Entry>()) entries.push_back(entry);
    }
    // Entries of equal priority keep the order the list gave them.
    std::ranges::stable_sort(
        entries, [](const IMailEntry* a, const IMailEntry* b) { return a->Priority() > b->Priority(); });
    // Each entry in turn becomes the last child, which leaves them in sorted order: priorities 1,
    // 5, 3 are moved as 5, 3, 1 and end up so. Children that are not entries come before them.
    for (IMailEntry* entry : entries) {
        Node& node = entry->transform().GetNode();
        node.SetSiblingIndex(content->Children().size() - 1);
    }
}

void MailboxPanel::ParcelsOpened(const AcceptParcelsResult& result) {
    if (result.rewards.empty()) return;
    // One inner list for each parcel, so the rewards panel gets the contents parcel by parcel.
    std::vector<std::vector<RewardData>> boxes;
    for (const ParcelRewards& parcel : result.rewards) {
        boxes.push_back(RewardData::GetRewards(parcel.rewarded, false));
    }
    Log::Info("Reward Display setting rewards: {}", ToJson(boxes).ToString());
    RewardsPanel* panel = rewardDisplay.Get();
    if (!panel) return;
    panel->Initialize({}, result.previousInventory, false);
    panel->SetRewards(boxes, false);
    panel->Present();
}

void MailboxPanel::SelectPlayer(const std::string& playerID) {
    // A set's erase returns how many it removed: 0 means the player was not picked and is added
    // now, 1 means the pick has just been taken back.
    if (!selectedPlayers.erase(playerID)) selectedPlayers.insert(playerID);
}

void MailboxPanel::DeselectPlayer(const std::string& playerID) {
    selectedPlayers.erase(playerID);
}

void MailboxPanel::ToggleAll(bool toggleOn) {
    Node* content = friendRequests.contentRect.Get();
    if (!content) return;
    for (Toggle* toggle : content->GetAllInChildren<Toggle>()) {
        // Toggles already in the wanted state are left alone. SelectPlayer flips a pick instead of
        // setting it, so a second message for the same player would undo the first.
        if (toggle->IsOn() != toggleOn) toggle->SetOn(toggleOn);
    }
}

void MailboxPanel::AcceptSelected() {
    friendHandler.AcceptMultipleFriends({selectedPlayers.begin(), selectedPlayers.end()});
    selectedPlayers.clear();
}

void MailboxPanel::DeclineSelected() {
    const std::vector<std::string> players(selectedPlayers.begin(), selectedPlayers.end());
    mailHandler.DismissMultiple(players);
    selectedPlayers.clear();
}

void MailNotificationWidget::OnEnable() {
    mailHandler.RegisterListener(*this);
}

void MailNotificationWidget::OnDisable() {
    mailHandler.UnregisterListener(*this);
}

void MailNotificationWidget::DataUpdated(Mailbox /*record*/) {
    const std::int32_t count = mailHandler.GetUnseenCount();
    if (notificationCount) notificationCount->SetActive(count > 0);
    if (count <= 0 || !notificationLabel) return;
    std::size_t length = 0;
    // Digits are written from the back of the buffer, lowest first: 42 puts '2' in the last place
    // and '4' before it, and the text is then the last two characters.
    for (std::int32_t rest = count; rest > 0 && length < buffer.size(); rest /= 10) {
        buffer[buffer.size() - 1 - length++] = static_cast<char>('0' + rest % 10);
    }
    notificationLabel->SetText(std::string(buffer.end() - static_cast<std::ptrdiff_t>(length), buffer.end()));
}

} // namespace varelon
