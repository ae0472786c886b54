#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/mailbox_records.h"
#include "platform/library/handle.h"
#include "ui/mailbox/mailbox_entries.h"
#include "ui/screens/panel_base.h"

#include <array>
#include <set>
#include <string>

namespace varelon {

class IFriendListHandler;
class IMailboxHandler;
class Label;
class RewardsPanel;

/// The mailbox: parcels without contents as notifications (highest priority first), parcels with contents
/// as gifts, and pending friend requests to accept or decline, one by one or all that are picked. Opening a
/// gift collects it on the server and shows what it gave in the rewards panel. Closing the mailbox marks
/// everything in it seen.
class MailboxPanel final : public AnimatedPanel, public IDataListener<Mailbox> {
public:
    MailboxPanel(IMailboxHandler& mailHandler, IFriendListHandler& friendHandler);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::Mailbox;
    }
    void Dismiss() override;

    void DataUpdated(Mailbox record) override;
    void SetupLists();
    void ParcelsOpened(const AcceptParcelsResult& result);
    /// Picks the request of that player, or takes it back when it was picked.
    void SelectPlayer(const std::string& playerID);
    void DeselectPlayer(const std::string& playerID);

    // Bound to the friend requests' buttons.
    void ToggleAll(bool toggleOn);
    void AcceptSelected();
    void DeclineSelected();

    const std::set<std::string>& SelectedPlayers() const {
        return selectedPlayers;
    }

    Mailbox_NotificationListView textList;
    Mailbox_ReceiveListView itemList;
    Mailbox_FriendRequestView friendRequests;
    Handle<RewardsPanel> rewardDisplay;
    /// Shown while the mailbox holds nothing at all.
    Handle<Node> emptyNotice;
    /// Each list with its heading; shown while it has entries.
    Handle<Node> giftsSection;
    Handle<Node> notesSection;
    Handle<Node> requestsSection;
    /// The buttons that answer every picked request; shown while there are requests.
    Handle<Node> requestAnswers;

private:
    void OnEnable() override;
    void OnDisable() override;
    void SortNotifications();

    IMailboxHandler& mailHandler;
    IFriendListHandler& friendHandler;
    std::set<std::string> selectedPlayers;
};

/// The badge on the mailbox button: how many parcels and requests the player has not seen, hidden at none.
class MailNotificationWidget final : public Component, public IDataListener<Mailbox> {
public:
    explicit MailNotificationWidget(IMailboxHandler& mailHandler) : mailHandler(mailHandler) {}

    void DataUpdated(Mailbox record) override;

    Handle<Node> notificationCount;
    Handle<Label> notificationLabel;

private:
    void OnEnable() override;
    void OnDisable() override;

    IMailboxHandler& mailHandler;
    /// Three digits at most: a count above 999 shows its last three.
    std::array<char, 3> buffer{};
};

} // namespace varelon
