#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/friend_records.h"
#include "platform/library/handle.h"
#include "ui/friends/friends_entries.h"
#include "ui/screens/panel_base.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

class IFriendListHandler;
class IPlayerHandler;
class LocalizedString;
class Localizer;
class TextInput;
class Toggle;

/// The friends panel: the player's friends, suggested players to add, and the add-friend view with the
/// player's own code. Two tabs switch between the friend list and the add-friend view; a player without
/// friends starts on the add-friend view. The lists are built again whenever the friend list changes or
/// suggestions arrive, while the panel is enabled.
class FriendsPanel final : public AnimatedPanel, public IDataListener<FriendList> {
public:
    explicit FriendsPanel(IFriendListHandler& friendHandler);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::FriendList;
    }

    void DataUpdated(FriendList record) override;
    void SuggestedFriendsUpdated(const std::vector<PlayerData>& suggested);
    /// No friend list leaves the friends empty and turns to the add-friend view.
    void SetupFriends(const std::optional<std::vector<PlayerData>>& friends,
                      const std::optional<std::vector<PlayerData>>& suggested);

    // The tabs' change events: each shows its own view once its tab is on.
    void ToggleAddFriends(bool on);
    void ToggleFriendList(bool on);
    void ShowAddFriendPanel();
    void ShowFriendsPanel();
    /// Bound to the player's badge on the panel.
    void PresentUserProfilePanel();

    Handle<Toggle> friendListToggle;
    Handle<Toggle> addFriendToggle;
    Handle<Node> friendListPanel;
    Handle<Node> addFriendPanel;
    Handle<Node> _userProfilePanel;
    /// Each says what will appear in its empty list.
    Handle<Node> noFriendsNotice;
    Handle<Node> noSuggestionsNotice;

    FriendsListView friendsList;
    FriendsListView suggestedFriendList;
    /// Made-up rows, one per friend; filled only where the scene gives the list a content area.
    LeaderboardListView leaderboardList;

private:
    void OnEnable() override;
    void OnDisable() override;
    void ShowSuggestions(const std::vector<PlayerData>& suggested);

    IFriendListHandler& friendHandler;
};

/// Where the player types another player's friend code and sends the request. The code is sent as typed:
/// the server judges it, and the dialog tells the answer.
class AddFriendWidget final : public Component {
public:
    AddFriendWidget(IFriendListHandler& apiHandler, Localizer* localizer);

    void UpdateFriendCode(const std::string& code);
    void SendFriendRequest();

    const std::string& FriendCode() const {
        return friendCode;
    }

    Handle<TextInput> inputField;

private:
    IFriendListHandler& apiHandler;
    Localizer* localizer;
    std::string friendCode;
};

/// The player's own friend code, as the one parameter of "$Generic_Label_FriendCode" on its node's label.
/// It follows the player record, so a code that the server gives later shows when it comes.
class PlayerFriendCodeWidget : public Component, public IDataListener<PlayerData> {
public:
    static constexpr std::string_view kCodeKey = "$Generic_Label_FriendCode";

    explicit PlayerFriendCodeWidget(IPlayerHandler& dataHandler) : dataHandler(dataHandler) {}

    void DataUpdated(PlayerData record) override;
    virtual void UpdateLabel();

private:
    void OnEnable() override;
    void OnDisable() override;

    IPlayerHandler& dataHandler;
    Handle<LocalizedString> _label;
    std::string friendCode;
};

} // namespace varelon
