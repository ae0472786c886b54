/*
 * Test controls that act on the running game: they grant items, fire effects, break tiles, start
 * levels and upload logs, through the objects passed to them or through queued messages. The charm
 * and level pickers work alike: Start runs a sequence that loads the assets, keeps the list, fills
 * a dropdown in the same order and makes a first choice. A dropdown index is therefore an index
 * into the kept list. A choice enables or disables the button that uses it, and the method behind
 * that button checks the choice again. Widgets are optional, and each handle is tested before use.
 */
#include "devtools/debug/debug_buttons.h"

#include "backend/auth/player_account.h"
#include "backend/caches/record_handlers.h"
#include "backend/records/inventory_records.h"
#include "battle/charms/charm_effect.h"
#include "battle/charms/charm_effect_loader.h"
#include "board/animation/grid_animator_interface.h"
#include "board/grid/puzzle_grid.h"
#include "board/level/puzzle_board.h"
#include "content/assets/asset_manager.h"
#include "content/databases/runtime_database.h"
#include "content/entities/charm_data.h"
#include "content/items/charm_item.h"
#include "content/server_files/file_handler.h"
#include "core/logging/logger.h"
#include "core/time/time_manager.h"
#include "devtools/double_click.h"
#include "devtools/loading_overlay.h"
#include "devtools/tester/puzzle_settings.h"
#include "flow/levels/puzzle_grid_loader.h"
#include "platform/library/rounding.h"
#include "platform/library/type_id.h"
#include "platform/widgets/controls/dropdown.h"
#include "platform/widgets/graphics/label.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace varelon {
namespace {

// Keeps the order and any duplicates, because callers use a name's position to find its asset
// again.
std::vector<std::string> NamesOf(const auto& assets) {
    std::vector<std::string> names;
    for (const auto& asset : assets)
        names.push_back(asset->Name());
    return names;
}

} // namespace

// ---- Cheats

AddCharmButton::AddCharmButton(AssetManager& assetManager, AssetLoader<CharmItem>& charmLoader,
                               IBackpackHandler& backpackHandler, ITeamHandler& teamHandler)
    : assetManager(assetManager),
      charmLoader(charmLoader),
      backpackHandler(backpackHandler),
      teamHandler(teamHandler) {}

void AddCharmButton::Start() {
    // Only loaded items are granted, so the button loads them all for itself.
    StartSequence(charmLoader.LoadAssets());
}

// Takes the ids from the database but the items from the loader. An id for which the loader has no
// item is left out, not waited for, so a press during loading can grant fewer items.
void AddCharmButton::AddAllItems() {
    const RuntimeDatabase* database = assetManager.GetRuntimeDatabase(TypeId::Of<CharmItem>());
    if (!database) return;
    std::vector<InventoryItem> items;
    std::vector<std::string> charms;
    for (const RuntimeDatabase::ObjectPair& entry : database->objectPairs) {
        const std::shared_ptr<CharmItem> item = charmLoader.FindById(entry.objectGUID);
        if (!item) continue;
        items.push_back({.id = item->ObjectID(), .count = 1});
        charms.push_back(item->Charm);
    }
    // The backpack gets the items and the team gets their charms; an item that was found is in
    // both lists. Both calls are made even when the lists are empty.
    backpackHandler.AddItems(items, {});
    teamHandler.AddCharm(charms);
}

void InventoryButton::AddItem() {
    if (itemToAdd.empty()) return;
    backpack.AddItem(itemToAdd, 1);
}

CharmEffectButton::CharmEffectButton(AssetLoader<CharmData>& charmLoader,
                                     CharmEffectLoader& charmEffectLoader, PuzzleGridLoader& gridLoader)
    : charmLoader(charmLoader), charmEffectLoader(charmEffectLoader), gridLoader(gridLoader) {}

void CharmEffectButton::Start() {
    StartSequence(LoadCharms());
}

Sequence CharmEffectButton::LoadCharms() {
    co_await charmLoader.LoadAssets();
    allCharms = charmLoader.GetLoadedAssets();
    // Read after the wait, so that a choice made during loading still counts. If no loaded charm
    // has this id, nothing is selected and the fire button ends up disabled.
    const std::string chosen = gridLoader.GetSelectedCharmID();
    selectedCharm = nullptr;
    for (const auto& charm : allCharms) {
        if (charm->ObjectID() == chosen) {
            selectedCharm = charm;
            break;
        }
    }
    if (Dropdown* list = dropdown.Get()) {
        list->SetOptions(NamesOf(allCharms));
        const auto at = std::ranges::find(allCharms, selectedCharm);
        // Without a selected charm the search gives the end of the list, which is no valid option,
        // so the dropdown is then left alone.
        if (selectedCharm) list->SetValueSilently(static_cast<int>(at - allCharms.begin()));
    }
    SelectCharmLevel(0);
    RefreshFireButton();
}

void CharmEffectButton::OnSelectCharm(int index) {
    // The range is checked while the index is still signed; -1 would turn into a huge number in
    // the cast. An index outside the list clears the choice.
    selectedCharm = index >= 0 && index < static_cast<int>(allCharms.size())
                        ? allCharms[static_cast<std::size_t>(index)]
                        : nullptr;
    RefreshFireButton();
}

void CharmEffectButton::SelectCharmLevel(float value) {
    // Levels count from 0 but are shown from 1: a value of 2 sets level 2 and shows 3. A half goes
    // to the even neighbour, so 2.5 also sets level 2.
    level = RoundHalfToEven(value);
    if (Label* text = charmLevelText.Get()) text->SetText(fmt::format("{}", value + 1));
}

void CharmEffectButton::FireSelectedCharm() {
    if (!selectedCharm) return;
    // A level for which the charm gives no effect fires nothing. Otherwise the effect is handed
    // over to the loader by the move.
    if (auto effect = selectedCharm->GetCharmEffectForLevel(level).Get())
        charmEffectLoader.FireCharmEffect(std::move(effect));
}

void CharmEffectButton::RefreshFireButton() {
    if (Button* fire = fireButton.Get()) fire->SetInteractable(selectedCharm != nullptr);
}

void EnemyAbilityButton::TriggerEnemyAbility() {
    MessageCenter::QueueMessage<MessageID::EnemyAction>(1);
}

void SkipAnimations::ToggleAnimations(bool animationsOn) {
    // The argument says whether animations run and the flag whether they are skipped, hence the
    // negation. The call is static, so it is not tied to one grid.
    IGridAnimator::SetSkipAnimationsFlag(!animationsOn);
}

void DebugGridInput::Update() {
    // Stepped in every Update, before any return, because a double click is made up of presses in
    // different frames.
    const std::optional<Vec2> press = doubleClick.Step();
    if (!press) return;
    // A press may have no cell under it. The grid is asked whether it has a board before its width
    // and height are read.
    const std::optional<Int2> cell = CellUnder(*press, gridCamera.Get());
    // Off the board there is nothing to break.
    if (cell && grid.HasPuzzleBoardData() && cell->x < grid.GridWidth() && cell->y < grid.GridHeight())
        grid.BreakTileAtPosition(*cell);
}

// ---- Levels

void LoadPuzzleButton::OnCreate() {
    if (auto* button = GetNode().Get<Button>()) button->clicked.Add(*this, [this] { Click(); });
}

void LoadPuzzleButton::SetPuzzleBoard(std::shared_ptr<PuzzleBoard> board) {
    puzzleBoard = std::move(board);
    if (Label* text = label.Get()) text->SetText(puzzleBoard ? puzzleBoard->Name() : std::string());
}

void LoadPuzzleButton::Click() {
    if (!puzzleBoard) return;
    // The message goes out before the parent is switched off, which takes this button with it.
    // Without a parent the board is still sent.
    MessageCenter::QueueMessage<MessageID::RunBoard>(puzzleBoard);
    if (Node* parent = GetNode().Parent()) parent->SetActive(false);
}

PuzzleBoardLoader::PuzzleBoardLoader(AssetLoader<PuzzleBoard>& assetLoader,
                                     Handle<PuzzleSettings> puzzleSettings)
    : assetLoader(assetLoader), puzzleSettings(std::move(puzzleSettings)) {}

void PuzzleBoardLoader::Start() {
    StartSequence(LoadBoards());
}

Sequence PuzzleBoardLoader::LoadBoards() {
    ShowLoadingOverlay(true);
    co_await assetLoader.LoadAssets();
    allBoards = assetLoader.GetLoadedAssets();
    ShowLoadingOverlay(false);
    if (Dropdown* list = dropdown.Get()) list->SetOptions(NamesOf(allBoards));
    // Makes the first board the choice from the start. With an empty list index 0 is out of range,
    // so the choice is null and the load button is disabled.
    BoardSelected(0);
}

void PuzzleBoardLoader::BoardSelected(int index) {
    selectedBoard = index >= 0 && index < static_cast<int>(allBoards.size())
                        ? allBoards[static_cast<std::size_t>(index)]
                        : nullptr;
    if (Button* load = loadPuzzleButton.Get()) load->SetInteractable(selectedBoard != nullptr);
}

void PuzzleBoardLoader::LoadBoard() {
    // Looked up on each press, since the tester is held by a handle and may be absent; then
    // nothing is loaded.
    PuzzleSettings* tester = puzzleSettings.Get();
    if (tester && selectedBoard) tester->LoadExistingPuzzle(selectedBoard);
}

// ---- Logs

UploadPlayerLogButton::UploadPlayerLogButton(Logger& logger, PlayerAccount& account, TimeManager& timeManager,
                                             IFileHandler& fileHandler)
    : logger(logger), account(account), timeManager(timeManager), fileHandler(fileHandler) {}

std::string UploadPlayerLogButton::LogName() const {
    // Floored to whole seconds, because %S would otherwise print the fraction too: 1.9 seconds
    // after the epoch reads 1970-01-01 00:00:01Z. Two uploads by one player within the same second
    // get the same name.
    const auto sinceEpoch = std::chrono::floor<std::chrono::seconds>(timeManager.CurrentTime() - kUnixEpoch);
    const std::chrono::sys_seconds moment{sinceEpoch};
    return fmt::format("{0}/{1:%Y-%m-%d %H:%M:%S}Z.log", account.uid(), moment);
}

void UploadPlayerLogButton::Upload(std::string text) {
    // The name is made at the time of the upload, so an earlier session's log also carries the
    // present time, not that of its session.
    fileHandler.UploadLogFile(std::move(text), LogName());
}

void UploadPlayerLogButton::Action() {
    Upload(logger.GetLogContents());
}

void UploadPreviousLogButton::Action() {
    std::optional<std::string> previous = logger.GetPreviousLogContents(1);
    // An empty earlier log counts as none, so no empty file is uploaded.
    if (!previous || previous->empty()) return;
    Upload(std::move(*previous));
}

} // namespace varelon
