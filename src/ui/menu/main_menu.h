/*
 * Declares the menu component that scene buttons are bound to. Its paired methods without
 * parameters each name one panel type and hand it to PresentPanel or DismissPanel, so the test
 * whether the menu answers sits behind those two alone. Node taps take a separate path, through a
 * message and a private handler. The component owns no panel; it keeps a reference to the map
 * screen and one flag.
 */
#pragma once

#include "core/messages/panel_type.h"
#include "platform/engine/component.h"
#include "platform/library/handle.h"

namespace varelon {

// Declarations are enough here, since the header uses these types only through a reference and a
// handle.
class MainScreenPanel;
class MapNode;

/// The map's menu buttons: each opens or closes one menu panel through the screen controller and fades the
/// map's own buttons out or back in. A tapped node becomes the level-start panel. Nothing answers until the
/// map's progress sequence has ended.
class MainMenu final : public Component {
public:
    // The map screen is kept by reference, so it must outlive this menu.
    explicit MainMenu(MainScreenPanel& mainScreenPanel);

    // Does nothing while the menu does not answer; callers get no sign of that.
    void PresentPanel(PanelType type);
    // Held to the same test as opening, so a close asked for during a fade is dropped and has to
    // be asked for again.
    void DismissPanel(PanelType type);

    // Tells only the flag. During a button fade this can be true while PresentPanel and
    // DismissPanel still refuse.
    bool ButtonsEnabled() const {
        return buttonsEnabled;
    }

    // Bound to the menu's buttons.
    void PresentInventoryPanel() {
        // The panel type is fixed here because the bound method takes no argument; a new panel
        // needs its own pair like this one.
        PresentPanel(PanelType::Inventory);
    }
    void DismissInventoryPanel() {
        DismissPanel(PanelType::Inventory);
    }
    void PresentInventoryCharmsPanel() {
        // Charms, items and wallpaper have panel types of their own; opening one does not close
        // the general inventory from here.
        PresentPanel(PanelType::CharmInventory);
    }
    void DismissInventoryCharmsPanel() {
        DismissPanel(PanelType::CharmInventory);
    }
    void PresentInventoryItemsPanel() {
        PresentPanel(PanelType::ItemInventory);
    }
    void DismissInventoryItemsPanel() {
        DismissPanel(PanelType::ItemInventory);
    }
    void PresentInventoryWallpaperPanel() {
        PresentPanel(PanelType::WallpaperInventory);
    }
    void DismissInventoryWallpaperPanel() {
        DismissPanel(PanelType::WallpaperInventory);
    }
    void PresentGameShopPanel() {
        PresentPanel(PanelType::GameShop);
    }
    void DismissGameShopPanel() {
        DismissPanel(PanelType::GameShop);
    }
    void PresentItemStorePanel() {
        PresentPanel(PanelType::ItemStore);
    }
    void DismissItemStorePanel() {
        DismissPanel(PanelType::ItemStore);
    }
    void PresentMoneyStorePanel() {
        PresentPanel(PanelType::MoneyStore);
    }
    void DismissMoneyStorePanel() {
        DismissPanel(PanelType::MoneyStore);
    }
    void PresentCharmSelectionPanel() {
        // Selection and information are separate panels, each opened and closed by its own pair.
        PresentPanel(PanelType::CharmSelection);
    }
    void DismissCharmSelectionPanel() {
        DismissPanel(PanelType::CharmSelection);
    }
    void PresentCharmInformationPanel() {
        PresentPanel(PanelType::CharmInformation);
    }
    void DismissCharmInformationPanel() {
        DismissPanel(PanelType::CharmInformation);
    }
    void PresentMailboxPanel() {
        PresentPanel(PanelType::Mailbox);
    }
    void DismissMailboxPanel() {
        DismissPanel(PanelType::Mailbox);
    }
    void PresentUserProfilePanel() {
        PresentPanel(PanelType::UserProfile);
    }
    void DismissUserProfilePanel() {
        DismissPanel(PanelType::UserProfile);
    }
    void PresentFriendListPanel() {
        PresentPanel(PanelType::FriendList);
    }
    void DismissFriendListPanel() {
        DismissPanel(PanelType::FriendList);
    }
    void PresentHeartsPanel() {
        PresentPanel(PanelType::Hearts);
    }
    void DismissHeartsPanel() {
        DismissPanel(PanelType::Hearts);
    }
    void PresentOptionsPanel() {
        PresentPanel(PanelType::Options);
    }
    void DismissOptionsPanel() {
        DismissPanel(PanelType::Options);
    }
    void PresentChangeIconPanel() {
        PresentPanel(PanelType::ChangeIcon);
    }
    void DismissChangeIconPanel() {
        DismissPanel(PanelType::ChangeIcon);
    }
    void PresentChangeBannerPanel() {
        PresentPanel(PanelType::ChangeBanner);
    }
    void DismissChangeBannerPanel() {
        DismissPanel(PanelType::ChangeBanner);
    }
    void PresentChangeBackgroundPanel() {
        PresentPanel(PanelType::ChangeBackground);
    }
    void DismissChangeBackgroundPanel() {
        DismissPanel(PanelType::ChangeBackground);
    }
    void PresentGiftPanel() {
        PresentPanel(PanelType::Gift);
    }
    void DismissGiftPanel() {
        DismissPanel(PanelType::Gift);
    }
    void PresentMacaronBoxPanel() {
        PresentPanel(PanelType::MacaronBox);
    }
    void DismissMacaronBoxPanel() {
        DismissPanel(PanelType::MacaronBox);
    }
    void PresentStorySequencePanel() {
        PresentPanel(PanelType::StorySequence);
    }
    void DismissStorySequencePanel() {
        DismissPanel(PanelType::StorySequence);
    }

    /// Heard by the charm information panel.
    void GUI_ShowCharmSelectInfoButton();
    // Unlike the panel pairs, this and its counterpart skip the test for enabled buttons and start
    // no fade; they only queue a message.
    void GUI_HideCharmSelectInfoButton();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void ListenForSequence();

    // Takes a handle because the message is queued: the node may be gone by the time it is heard.
    void OnMapNodeSelected(const Handle<MapNode>& node);
    // Guards the panel requests; the node handler looks at the flag alone.
    bool Answers() const;

    MainScreenPanel& mainScreenPanel;
    // Starts false, so requests are ignored until a message switches it on.
    bool buttonsEnabled = false;
};

} // namespace varelon
