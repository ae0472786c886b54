/*
 * Drives the friends panel, the field for another player's code and the label with the player's
 * own code. While enabled, the panel listens to the friend list handler and to the suggestions
 * message; a changed friend list goes through SetupFriends, which fills the lists and picks the
 * view, while new suggestions refill only their own list. The two code widgets work independently
 * of the panel.
 */
#include "ui/friends/friends_panel.h"

#include "backend/caches/record_handlers.h"
#include "backend/friends/friend_list.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/node.h"
#include "platform/library/random.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/controls/toggle.h"
#include "ui/friends/friend_texts.h"

#include <fmt/format.h>

namespace varelon {
namespace {

void SetShown(const Handle<Node>& node, bool shown) {
    // A node that the scene leaves unset is skipped.
    if (node) node->SetActive(shown);
}

/// Rows for a leaderboard of the friends, until the server keeps one: made-up names, ranks from a random
/// start and scores that fall by a step.
std::vector<LeaderboardData> PlaceholderRows(std::size_t friends, std::size_t rowsBefore) {
    const int start = SharedRandom().Range(10, 20);
    std::vector<LeaderboardData> rows;
    for (std::size_t i = 0; i < friends; ++i) {
        LeaderboardData row;
        const auto index = static_cast<std::int64_t>(i);
        row.PlayerName = fmt::format("MyFriend-{0}", i);
        // A start of 10 gives the ranks 6, 7, 8 and so on.
        row.PlayerRank = static_cast<std::uint32_t>(start - 4 + static_cast<int>(i));
        // Scores fall by 783 a row from a top that depends on the rows shown before: with none the
        // first two are 5086 and 4303, with three the first is 7435.
        row.PlayerScore = (static_cast<std::int64_t>(rowsBefore) - 1 - index) * 783 + 5869;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

FriendsPanel::FriendsPanel(IFriendListHandler& friendHandler) : friendHandler(friendHandler) {}

void FriendsPanel::OnEnable() {
    friendHandler.RegisterListener(*this);
    MessageCenter::AddListener<MessageID::SuggestedFriendsUpdated>(*this,
                                                                   &FriendsPanel::SuggestedFriendsUpdated);
}

void FriendsPanel::OnDisable() {
    friendHandler.UnregisterListener(*this);
    MessageCenter::RemoveListener<MessageID::SuggestedFriendsUpdated>(*this);
}

void FriendsPanel::DataUpdated(FriendList record) {
    std::optional<std::vector<PlayerData>> friends;
    // The record only tells whether there is a friend list at all; the players to show come from
    // the handler. No value here means no list, which SetupFriends treats differently from an
    // empty one.
    if (record.friends) friends = friendHandler.GetFriendList();
    SetupFriends(friends, friendHandler.GetSuggestedFriends());
}

void FriendsPanel::SuggestedFriendsUpdated(const std::vector<PlayerData>& suggested) {
    ShowSuggestions(suggested);
}

void FriendsPanel::ShowSuggestions(const std::vector<PlayerData>& suggested) {
    suggestedFriendList.SetUpList(suggested);
    SetShown(noSuggestionsNotice, suggested.empty());
}

void FriendsPanel::SetupFriends(const std::optional<std::vector<PlayerData>>& friends,
                                const std::optional<std::vector<PlayerData>>& suggested) {
    // Without a value the suggestions and their notice stay as they were.
    if (suggested) ShowSuggestions(*suggested);
    SetShown(noFriendsNotice, !friends || friends->empty());
    // With no list the leaderboard is left alone, whereas an empty list goes on below and empties
    // it too.
    if (!friends) {
        friendsList.SetUpList({});
        if (addFriendToggle) addFriendToggle->SetOn(true);
        ShowAddFriendPanel();
        return;
    }

    friendsList.SetUpList(*friends);
    if (!friends->empty()) {
        if (friendListToggle) friendListToggle->SetOn(true);
        // The view is also switched directly, so the right one shows even where the tab's handle
        // is unset.
        ShowFriendsPanel();
    } else {
        if (addFriendToggle) addFriendToggle->SetOn(true);
        ShowAddFriendPanel();
    }

    if (leaderboardList.contentRect) {
        // The old rows are counted before SetUpList replaces them, since their number sets the
        // scores of the new ones.
        const auto rows = PlaceholderRows(friends->size(), leaderboardList.Entries().size());
        leaderboardList.SetUpList(rows);
    }
}

void FriendsPanel::ToggleAddFriends(bool on) {
    // A tab going off does nothing: the tab that comes on switches both views.
    if (on) ShowAddFriendPanel();
}

void FriendsPanel::ToggleFriendList(bool on) {
    if (on) ShowFriendsPanel();
}

void FriendsPanel::ShowAddFriendPanel() {
    SetShown(friendListPanel, false);
    SetShown(addFriendPanel, true);
}

void FriendsPanel::ShowFriendsPanel() {
    SetShown(friendListPanel, true);
    SetShown(addFriendPanel, false);
}

void FriendsPanel::PresentUserProfilePanel() {
    if (!_userProfilePanel) return;
    if (auto* animator = _userProfilePanel->Get<Animator>()) animator->SetTrigger("Present");
}

AddFriendWidget::AddFriendWidget(IFriendListHandler& apiHandler, Localizer* localizer)
    : apiHandler(apiHandler), localizer(localizer) {}

void AddFriendWidget::UpdateFriendCode(const std::string& code) {
    friendCode = code;
}

void AddFriendWidget::SendFriendRequest() {
    // The request is made before the code is cleared below. FriendResultOf turns a failed call
    // into a result, so the dialog has something to tell either way.
    apiHandler.AddFriendByCode(friendCode).Then(*this, [this](const Task<Result<FriendRequestResult>>& call) {
        PresentFriendResult(FriendResultOf(call), true, localizer);
    });
    if (TextInput* input = inputField.Get()) {
        input->SetText("");
    } else {
        // Without an input field there is no text to empty, so the stored code is cleared itself.
        friendCode.clear();
    }
}

void PlayerFriendCodeWidget::OnEnable() {
    _label = GetNode().Get<LocalizedString>();
    // The code already known is shown at once; later changes come through DataUpdated.
    friendCode = dataHandler.GetData().friendCode;
    UpdateLabel();
    dataHandler.RegisterListener(*this);
}

void PlayerFriendCodeWidget::OnDisable() {
    dataHandler.UnregisterListener(*this);
}

void PlayerFriendCodeWidget::DataUpdated(PlayerData record) {
    // A record can change in other ways, and the label is rebuilt only for a new code.
    if (record.friendCode == friendCode) return;
    friendCode = std::move(record.friendCode);
    UpdateLabel();
}

void PlayerFriendCodeWidget::UpdateLabel() {
    LocalizedString* label = _label.Get();
    // The node may have no localized label; the code is still kept.
    if (!label) return;
    label->SetLocKey(std::string(kCodeKey));
    label->SetLabelParameters(friendCode);
}

} // namespace varelon
