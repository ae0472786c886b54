/*
 * Turns the menu's requests into queued messages for the screens, and a tapped map node into the
 * level-start panel. One flag, switched by the messages heard here, decides whether requests are
 * taken; those for panels must also wait for the button fade to end. A request that comes too
 * early is dropped, not kept for later.
 */
#include "ui/menu/main_menu.h"

#include "core/messages/message_center.h"
#include "ui/map/main_screen_panel.h"
#include "ui/map/map_node.h"

namespace varelon {

MainMenu::MainMenu(MainScreenPanel& mainScreenPanel) : mainScreenPanel(mainScreenPanel) {}

void MainMenu::OnCreate() {
    // From creation, so that the end of a sequence that starts with the screen is not missed.
    ListenForSequence();
}

void MainMenu::ListenForSequence() {
    MessageCenter::AddListener<MessageID::SetButtonsEnabled>(
        *this, [this](bool enable) { buttonsEnabled = enable; });
    MessageCenter::AddListener<MessageID::MapSequenceCompleted>(*this, [this] { buttonsEnabled = true; });
    MessageCenter::AddListener<MessageID::MapNodeSelected>(*this, &MainMenu::OnMapNodeSelected);
}

// The listeners call into this object, so they must go before it does.
void MainMenu::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::SetButtonsEnabled>(*this);
    MessageCenter::RemoveListener<MessageID::MapSequenceCompleted>(*this);
    MessageCenter::RemoveListener<MessageID::MapNodeSelected>(*this);
}

// Refusing during a fade keeps a quick second tap from queuing another screen and another fade on
// top of the first.
bool MainMenu::Answers() const {
    return buttonsEnabled && !mainScreenPanel.IsTransitioning();
}

void MainMenu::PresentPanel(PanelType type) {
    if (!Answers()) return;
    MessageCenter::QueueMessage<MessageID::PresentScreen>(type);
    MessageCenter::QueueMessage<MessageID::FadeUI>(true);
}

void MainMenu::DismissPanel(PanelType type) {
    if (!Answers()) return;
    MessageCenter::QueueMessage<MessageID::DismissScreen>(type);
    MessageCenter::QueueMessage<MessageID::FadeUI>(false);
}

void MainMenu::OnMapNodeSelected(const Handle<MapNode>& selected) {
    if (!buttonsEnabled) return;
    const MapNode* node = selected.Get();
    // The lock is tested again here because the message can reach the menu without the node's
    // button; unlockAll lets locked nodes through.
    if (!node || (node->locked() && !mainScreenPanel.unlockAll())) return;
    // The level is recorded as the chosen one before its panel is asked for, since StartBoard
    // takes no level of its own.
    mainScreenPanel.SelectPuzzleBoard(node->puzzleID());
    mainScreenPanel.PresentStageSubPanel(node->puzzleID(), node->themeID());
}

void MainMenu::GUI_ShowCharmSelectInfoButton() {
    MessageCenter::QueueMessage<MessageID::ShowHideCharmSelectButton>(true);
}

void MainMenu::GUI_HideCharmSelectInfoButton() {
    MessageCenter::QueueMessage<MessageID::ShowHideCharmSelectButton>(false);
}

} // namespace varelon
