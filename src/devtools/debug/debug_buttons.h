#pragma once

#include "content/assets/asset_loader.h"
#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "devtools/double_click.h"
#include "platform/engine/component.h"
#include "platform/engine/node.h"
#include "platform/library/handle.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/selectable.h"

#include <memory>
#include <string>
#include <vector>

namespace varelon {

class AssetManager;
class Camera;
class CharmData;
class CharmEffectLoader;
class CharmItem;
class Dropdown;
class IBackpackHandler;
class IFileHandler;
class ITeamHandler;
class Label;
class Logger;
class PlayerAccount;
class PuzzleBoard;
class PuzzleGrid;
class PuzzleGridLoader;
class PuzzleSettings;
class TimeManager;

/// Queues a configured message with a value when the button on its node is clicked. With
/// `onlySendWithActiveBoard` it sends only while a board runs, and its control is greyed out otherwise.
template <MessageID kMessage, class T>
class MessageButton : public Component {
public:
    MessageButton(T value, bool onlySendWithActiveBoard)
        : onlySendWithActiveBoard(onlySendWithActiveBoard), value(std::move(value)) {}

    void Click() {
        if (active) MessageCenter::QueueMessage<kMessage>(value);
    }

    bool IsActive() const {
        return active;
    }

private:
    void OnCreate() override {
        if (auto* button = GetNode().template Get<Button>()) button->clicked.Add(*this, [this] { Click(); });
        if (!onlySendWithActiveBoard) return;
        listening = true;
        MessageCenter::AddListener<MessageID::BoardStarted>(*this, [this] { SetBoardActive(true); });
        MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this] { SetBoardActive(false); });
        if (auto* control = GetNode().template GetInChildren<Selectable>(Search::IncludeInactive))
            _selectable = *control;
        SetBoardActive(false);
    }

    void OnDestroy() override {
        if (!listening) return;
        MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
        MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
    }

    void SetBoardActive(bool boardActive) {
        active = boardActive;
        if (Selectable* control = _selectable.Get()) control->SetInteractable(boardActive);
    }

    Handle<Selectable> _selectable;
    bool active = true;
    bool onlySendWithActiveBoard;
    bool listening = false;
    T value;
};

/// A message button with a bool.
template <MessageID kMessage>
class BooleanMessageButton final : public MessageButton<kMessage, bool> {
public:
    using MessageButton<kMessage, bool>::MessageButton;
};

/// Always asks for a panel.
class PanelMessageButton final : public MessageButton<MessageID::PresentScreen, PanelType> {
public:
    using MessageButton::MessageButton;
};

/// Grants the signed-in player every charm item that is loaded, and adds their charms to the roster.
class AddCharmButton final : public Component {
public:
    AddCharmButton(AssetManager& assetManager, AssetLoader<CharmItem>& charmLoader,
                   IBackpackHandler& backpackHandler, ITeamHandler& teamHandler);

    void AddAllItems();

private:
    void Start() override;

    AssetManager& assetManager;
    AssetLoader<CharmItem>& charmLoader;
    IBackpackHandler& backpackHandler;
    ITeamHandler& teamHandler;
};

/// Adds one of an item to the player's backpack.
class InventoryButton final : public Component {
public:
    InventoryButton(IBackpackHandler& backpack, std::string itemToAdd)
        : backpack(backpack), itemToAdd(std::move(itemToAdd)) {}

    void AddItem();

private:
    IBackpackHandler& backpack;
    std::string itemToAdd;
};

/// Fires a chosen charm's effect at a chosen level on the board.
class CharmEffectButton final : public Component {
public:
    CharmEffectButton(AssetLoader<CharmData>& charmLoader, CharmEffectLoader& charmEffectLoader,
                      PuzzleGridLoader& gridLoader);

    void OnSelectCharm(int index);
    void SelectCharmLevel(float value);
    void FireSelectedCharm();

    int Level() const {
        return level;
    }
    const std::shared_ptr<CharmData>& SelectedCharm() const {
        return selectedCharm;
    }

    Handle<Dropdown> dropdown;
    Handle<Button> fireButton;
    Handle<Label> charmLevelText;

private:
    void Start() override;
    Sequence LoadCharms();
    void RefreshFireButton();

    AssetLoader<CharmData>& charmLoader;
    CharmEffectLoader& charmEffectLoader;
    PuzzleGridLoader& gridLoader;
    std::vector<std::shared_ptr<CharmData>> allCharms;
    std::shared_ptr<CharmData> selectedCharm;
    int level = 0;
};

class EnemyAbilityButton final : public Component {
public:
    /// The enemy uses its ability now.
    void TriggerEnemyAbility();
};

class SkipAnimations final : public Component {
public:
    void ToggleAnimations(bool animationsOn);
};

/// Breaks the tile under a double click, wherever the board is.
class DebugGridInput final : public Component {
public:
    explicit DebugGridInput(PuzzleGrid& grid, Handle<Camera> gridCamera = {})
        : grid(grid), gridCamera(std::move(gridCamera)) {}

private:
    void Update() override;

    PuzzleGrid& grid;
    Handle<Camera> gridCamera;
    DoubleClick doubleClick;
};

/// Puts one level on the board and closes the menu that it sits in.
class LoadPuzzleButton final : public Component {
public:
    void SetPuzzleBoard(std::shared_ptr<PuzzleBoard> board);
    void Click();

    Handle<Label> label;

private:
    void OnCreate() override;

    std::shared_ptr<PuzzleBoard> puzzleBoard;
};

/// The level picker: every level of the content on a dropdown, started in the tester.
class PuzzleBoardLoader final : public Component {
public:
    PuzzleBoardLoader(AssetLoader<PuzzleBoard>& assetLoader, Handle<PuzzleSettings> puzzleSettings);

    void BoardSelected(int index);
    void LoadBoard();

    const std::shared_ptr<PuzzleBoard>& SelectedBoard() const {
        return selectedBoard;
    }

    Handle<Button> loadPuzzleButton;
    Handle<Dropdown> dropdown;

private:
    void Start() override;
    Sequence LoadBoards();

    AssetLoader<PuzzleBoard>& assetLoader;
    Handle<PuzzleSettings> puzzleSettings;
    std::vector<std::shared_ptr<PuzzleBoard>> allBoards;
    std::shared_ptr<PuzzleBoard> selectedBoard;
};

/// Uploads the player's log, named by the player and the server's time; the file handler tells how it went
/// in a debug notification.
class UploadPlayerLogButton : public Component {
public:
    UploadPlayerLogButton(Logger& logger, PlayerAccount& account, TimeManager& timeManager,
                          IFileHandler& fileHandler);

    virtual void Action();

    /// "{uid}/{time}.log", the time as "2026-12-29 04:52:02Z".
    std::string LogName() const;

protected:
    void Upload(std::string text);

    Logger& logger;

private:
    PlayerAccount& account;
    TimeManager& timeManager;
    IFileHandler& fileHandler;
};

/// The same for the most recent earlier log; nothing when there is none.
class UploadPreviousLogButton final : public UploadPlayerLogButton {
public:
    using UploadPlayerLogButton::UploadPlayerLogButton;

    void Action() override;
};

} // namespace varelon
