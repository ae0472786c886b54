/*
 * Runs the level-start panel from loading a level's assets to starting its board. LoadStage
 * fetches the board and theme, UpdateStageUI fills the widgets and recommends a charm, and records
 * pushed by the backpack, team and heart handlers refresh the boosters and buttons. Charm choices
 * come back as SetBoonspark messages, even the panel's own recommendation, so CharmSelected is the
 * common path for showing them. Videos are requested by the button methods, and their outcome
 * arrives later as AdEngaged. The reveal sequence holds back both play buttons while it runs, so
 * whatever changes its state has to update the buttons afterwards.
 */
#include "ui/level_start/stage_sub_panel.h"

#include "ads/ad_handler.h"
#include "backend/caches/record_handlers.h"
#include "backend/results/result.h"
#include "board/level/puzzle_board.h"
#include "content/art/puzzle_art_theme.h"
#include "content/assets/asset_loader.h"
#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "content/items/item_cache.h"
#include "content/localization/components/localized_string.h"
#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "core/notifications/notification_builder.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/async/waits.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/library/random.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/hearts/hearts_panels.h"
#include "ui/level_start/level_selections.h"
#include "ui/level_start/stage_entries.h"
#include "ui/map/main_screen_panel.h"

#include <algorithm>
#include <stdexcept>

namespace varelon {
namespace {

// Without a localizer the key itself is shown, so a message is still displayed.
std::string Localized(const Localizer* localizer, std::string_view key) {
    return localizer ? localizer->GetLocalizedText(key) : std::string(key);
}

} // namespace

StageSubPanel::StageSubPanel(IBackpackHandler& backpackHandler, ITeamHandler& teamHandler,
                             IPlayerHeartHandler& heartHandler, ILevelSelections& puzzleGridLoader,
                             ItemCache& itemCache, AssetLoader<BonusItem>& bonusLoader,
                             AssetLoader<CharmItem>& charmLoader, AssetLoader<PuzzleBoard>& boardLoader,
                             AssetLoader<PuzzleArtTheme>& themeLoader, Localizer* localizer,
                             IAdHandler& adHandler, IMapHandler& mapHandler)
    : services{backpackHandler, teamHandler, heartHandler, puzzleGridLoader, itemCache, bonusLoader,
               charmLoader,     boardLoader, themeLoader,  localizer,        adHandler, mapHandler} {}

// Nothing is registered in the constructor; records and messages are followed from here until
// OnDisable, which has to give up whatever is added here.
void StageSubPanel::OnEnable() {
    UpdatePlayButtons();
    services.backpackHandler.RegisterListener(Handle<IDataListener<Backpack>>(*this));
    services.teamHandler.RegisterListener(Handle<IDataListener<Team>>(*this));
    services.heartHandler.RegisterListener(Handle<IDataListener<PlayerHearts>>(*this));
    MessageCenter::AddListener<MessageID::CacheReady>(*this, &StageSubPanel::OnCacheReady);
    MessageCenter::AddListener<MessageID::SetBoonspark, std::string>(*this, &StageSubPanel::CharmSelected);
    MessageCenter::AddListener<MessageID::AdAvailabilityChanged, bool>(
        *this, &StageSubPanel::OnAdAvailabilityChanged);
    // Both video handlers hear every AdEngaged message, so each one first checks that the video's
    // source is its own.
    MessageCenter::AddListener<MessageID::AdEngaged, AdVideoEngagement>(*this,
                                                                        &StageSubPanel::OnBoosterVideo);
    MessageCenter::AddListener<MessageID::AdEngaged, AdVideoEngagement>(*this, &StageSubPanel::OnHeartVideo);
}

void StageSubPanel::OnDisable() {
    services.backpackHandler.UnregisterListener(Handle<IDataListener<Backpack>>(*this));
    services.teamHandler.UnregisterListener(Handle<IDataListener<Team>>(*this));
    services.heartHandler.UnregisterListener(Handle<IDataListener<PlayerHearts>>(*this));
    MessageCenter::RemoveListener<MessageID::CacheReady>(*this);
    MessageCenter::RemoveListener<MessageID::SetBoonspark>(*this);
    MessageCenter::RemoveListener<MessageID::AdAvailabilityChanged>(*this);
    MessageCenter::RemoveListener<MessageID::AdEngaged>(*this);
}

void StageSubPanel::Present() {
    if (auto* animator = GetNode().Get<Animator>()) {
        // The opposite trigger is cleared first, so that one left over from an earlier call cannot
        // send the animation the other way.
        animator->ResetTrigger("Dismiss");
        animator->SetTrigger("Present");
    }
    MessageCenter::QueueMessage<MessageID::ScreenPresented>(PanelType());
    // Started before the buttons are updated, so that IsRevealingCharm already holds and Play is
    // locked from the outset. Presenting again starts the reveal over.
    RestartSequence(coDisplayCharm, DisplayCharm());
    UpdatePlayButtons();
}

void StageSubPanel::Dismiss() {
    if (auto* animator = GetNode().Get<Animator>()) {
        animator->ResetTrigger("Present");
        animator->SetTrigger("Dismiss");
    }
    MessageCenter::QueueMessage<MessageID::ScreenDismissed>(PanelType());
}

// ---- Records

void StageSubPanel::DataUpdated(Backpack record) {
    // A record without a list counts as an empty backpack. The slots are then laid out with a
    // quantity of 0, which also takes their boosters off the selection.
    if (record.items) {
        items = *record.items;
        Log::Info("Backpack contains {} items.", items.size());
    } else {
        items.clear();
        Log::Info("Backpack item list is null.");
    }
    LayOutBoosters();
}

void StageSubPanel::DataUpdated(Team record) {
    rosters = record.playerTeam.value_or(std::vector<Roster>{});
    // canPlay reads this size: with no charms on the team, a level may be played without choosing
    // one.
    rosterSize = static_cast<std::int32_t>(rosters.size());
}

void StageSubPanel::DataUpdated(PlayerHearts record) {
    hearts = record.hearts;
    UpdatePlayButtons();
}

// ---- Filling the panel

Task<std::string> StageSubPanel::UpdateStageUI(std::string puzzleID, std::string themeID) {
    return LoadStage(std::move(puzzleID), std::move(themeID));
}

// Loads the level, and the theme if there is one, fills the panel and returns the level's start
// dialog. A level that cannot be found after loading ends the task with an exception, whereas a
// missing theme just leaves the panel's present art. The strings are taken by value because they
// are used again after the task has been suspended.
Task<std::string> StageSubPanel::LoadStage(std::string puzzleID, std::string themeID) {
    co_await services.boardLoader.LoadAssetByGUID(puzzleID);
    std::shared_ptr<PuzzleBoard> board = services.boardLoader.FindById(puzzleID);
    if (!board) throw std::runtime_error("no level " + puzzleID);
    // The caller's theme wins over the level's own; if both are empty, no theme is loaded or
    // released.
    if (themeID.empty()) themeID = board->artTheme;
    std::shared_ptr<PuzzleArtTheme> theme;
    if (!themeID.empty()) {
        co_await services.themeLoader.LoadAssetByGUID(themeID);
        theme = services.themeLoader.FindById(themeID);
    }
    // Receives copies of the pointers, so the local board still keeps the level alive for the
    // co_return after the loader has released it.
    UpdateStageUI(board, theme);
    // The panel keeps what it shows; the loaders need not.
    services.boardLoader.ReleaseAssets({puzzleID});
    if (!themeID.empty()) services.themeLoader.ReleaseAssets({themeID});
    co_return board->StartDialog;
}

void StageSubPanel::UpdateStageUI(std::shared_ptr<PuzzleBoard> board, std::shared_ptr<PuzzleArtTheme> theme) {
    // Stored before anything else because the buttons and booster slots ask allowBoosters, which
    // reads it. A null level clears it and leaves the widgets as they were.
    puzzleBoard = std::move(board);
    if (!puzzleBoard) return;
    const std::uint16_t stars = services.mapHandler.GetStatusForLevel(puzzleBoard->ObjectID()).stars;
    if (LocalizedString* objective = _puzzleObjectiveText.Get(); objective && services.localizer) {
        PuzzleGoalExtensions::LocalizeTitle(puzzleBoard->Object().puzzleGoal, *services.localizer,
                                            *objective);
    }
    if (theme) {
        const ThemeInfo& art = theme->Object();
        // A theme without some piece of art leaves the panel's own in its place.
        const auto show = [](const Handle<Image>& image, const SpriteRef& sprite) {
            if (image && sprite) image->sprite = sprite;
        };
        show(_portrait, art.portrait);
        show(_banner, art.banner);
        show(_bannerBackground, art.bannerBackground);
    }
    // Stars fill from the first: a status of 2 lights _star1 and _star2 and switches _star3 off.
    if (Node* star = _star1.Get()) star->SetActive(stars >= 1);
    if (Node* star = _star2.Get()) star->SetActive(stars >= 2);
    if (Node* star = _star3.Get()) star->SetActive(stars >= 3);

    // This is the id of the charm item, not of the charm. RecommendCharm below replaces it with a
    // charm id, or with an empty string if no owned charm is found.
    charmToSelect = puzzleBoard->recommendedCharmItem;
    UpdatePlayButtons();
    if (Label* index = _indexText.Get()) index->SetText(std::to_string(puzzleBoard->levelIndex));

    // Asks the handler for the team instead of using the stored rosters, so the recommendation
    // does not depend on a Team record having been pushed first.
    const Team team = services.teamHandler.GetData();
    RecommendCharm(team.playerTeam.value_or(std::vector<Roster>{}), puzzleBoard->recommendedCharmItem);
    LayOutBoosters();
}

// Picks the level's recommended charm if the player owns it, otherwise the first charm item the
// loader finds whose charm is owned, otherwise none. Two kinds of id meet here: recommendedItem
// names an item, while roster entries carry the id in the item's Charm field, so the item has to
// be looked up before ownership can be tested.
void StageSubPanel::RecommendCharm(const std::vector<Roster>& roster, const std::string& recommendedItem) {
    const auto owns = [&roster](const std::string& charm) {
        return std::ranges::any_of(roster, [&charm](const Roster& entry) { return entry.id == charm; });
    };
    std::string chosen;
    const std::shared_ptr<CharmItem> recommended = services.charmLoader.FindById(recommendedItem);
    if (recommended && owns(recommended->Charm)) {
        chosen = recommended->Charm;
    } else if (const auto first =
                   services.charmLoader.FindAsset([&](const CharmItem& item) { return owns(item.Charm); })) {
        chosen = first->Charm;
    }
    charmToSelect = chosen;
    services.puzzleGridLoader.SetCharmSelection(chosen);
    // The move must stay on the last use of the string. The message also reaches this panel's
    // CharmSelected, which draws the icon once no reveal is running.
    MessageCenter::QueueMessage<MessageID::SetBoonspark>(std::move(chosen));
}

void StageSubPanel::CharmSelected(const std::string& charmID) {
    charmToSelect = charmID;
    services.puzzleGridLoader.SetCharmSelection(charmID);
    // During a reveal the icon is left to DisplayCharm, which shows whatever charmToSelect holds
    // at its end, so a choice made meanwhile is not lost.
    if (!IsRevealingCharm()) ShowSelectedCharm(true);
    UpdatePlayButtons();
}

// Shows the charm in charmToSelect with its icon and level pips. False, an empty id or an id no
// loaded item carries hides both, and the old picture is dropped so that it cannot reappear with
// the next charm.
void StageSubPanel::ShowSelectedCharm(bool show) {
    const std::shared_ptr<CharmItem> item =
        charmToSelect.empty() ? nullptr : services.charmLoader.FindAsset([this](const CharmItem& charm) {
            return charm.Charm == charmToSelect;
        });
    Image* icon = _charmIcon.Get();
    Node* pips = _charmPipsParent.Get();
    if (!show || !item) {
        if (icon) {
            icon->sprite = {};
            icon->GetNode().SetActive(false);
        }
        if (pips) pips->SetActive(false);
        return;
    }
    // A charm without art of its own shows the panel's stand-in.
    if (icon) icon->sprite = item->Object()._icon ? item->Object()._icon : _defaultCharmIcon;
    item->SetActiveForLevel(services.teamHandler.GetCharmLevel(item->Charm), _charmLevelPips);
    if (icon) icon->GetNode().SetActive(true);
    if (pips) pips->SetActive(true);
}

Sequence StageSubPanel::DisplayCharm() {
    co_await EndOfFrame();
    ShowSelectedCharm(false);
    UpdatePlayButtons();
    co_await Seconds(_displayCharmDelay);
    if (Node* parent = _vfxParent.Get()) {
        SoundGroupExtensions::PlaySoundGroup(_displayCharmSfx);
        VFXExtensions::PlayOnParent(_displayCharmVfx, *parent, {});
        co_await Seconds(_activateIconDelay);
    }
    // Cleared while the sequence is still finishing, because UpdatePlayButtons below asks
    // IsRevealingCharm and would otherwise keep Play locked with no later step to release it.
    coDisplayCharm = {};
    if (_charmIcon && !charmToSelect.empty()) ShowSelectedCharm(true);
    UpdatePlayButtons();
}

// ---- Buttons

bool StageSubPanel::canPlay() const {
    // The size is 0 until the first Team record arrives, so play is not blocked while waiting for
    // it.
    return rosterSize == 0 || !services.puzzleGridLoader.GetSelectedCharmID().empty();
}

bool StageSubPanel::allowBoosters() const {
    // False while no level is set, which leaves the slots empty and the lock overlay up.
    return puzzleBoard && puzzleBoard->AllowBoosters;
}

// Leaves the reveal out of account; the places that show the button test IsRevealingCharm
// themselves.
bool StageSubPanel::AllowPlayWithAd() const {
    return canPlay() && allowBoosters() && services.adHandler.AdReady();
}

// Has to be called after any change to the team, the selection, the level or the reveal that
// should show at once. Play stays visible but locked, while the video button disappears
// altogether.
void StageSubPanel::UpdatePlayButtons() {
    const bool revealing = IsRevealingCharm();
    if (Button* play = _playButton.Get()) play->SetInteractable(canPlay() && !revealing);
    if (Button* withAd = _playWithAdButton.Get())
        withAd->GetNode().SetActive(AllowPlayWithAd() && !revealing);
    UpdateHeartButton();
}

void StageSubPanel::UpdateHeartButton() {
    // A heart for a video, offered while one is missing and a video is ready.
    if (Button* heart = _heartButton.Get())
        heart->GetNode().SetActive(hearts < kMaxHearts && services.adHandler.AdReady());
}

void StageSubPanel::OnAdAvailabilityChanged(bool available) {
    // The hand-off records the value from the message, while the buttons below ask the ad handler
    // afresh.
    services.puzzleGridLoader.SetHadVideoOption(available);
    // Only where a video may be offered at all, and not while the charm is still being revealed.
    if (Button* withAd = _playWithAdButton.Get())
        withAd->GetNode().SetActive(AllowPlayWithAd() && !IsRevealingCharm());
    UpdateHeartButton();
}

// Gives each slot its item and the count owned. With 3 of a booster in the backpack the slot gets
// 3, but on a level without boosters it gets 0, and SetData then switches its toggle off. That is
// how a booster chosen for an earlier level leaves the selection.
void StageSubPanel::LayOutBoosters() {
    const bool allowed = allowBoosters();
    for (const Handle<StagePanelItemEntry>& slot : {_mirraxItem, _boonsurgeItem, _poofItem}) {
        StagePanelItemEntry* entry = slot.Get();
        if (!entry) continue;
        std::uint64_t quantity = 0;
        if (allowed) {
            const auto owned = std::ranges::find(items, entry->itemID(), &InventoryItem::id);
            if (owned != items.end()) quantity = owned->count;
        }
        entry->SetData(services.itemCache.GetItemData(entry->itemID()), quantity);
    }
    if (Node* overlay = _boosterLockOverlay.Get()) overlay->SetActive(!allowed);
}

void StageSubPanel::OnCacheReady() {
    // Passes through the backpack update so that the slots ask the item cache for their items
    // again.
    DataUpdated(services.backpackHandler.GetData());
}

// More than a test: with no hearts left it also opens the out-of-hearts panel, so it belongs where
// the player has asked to play. The map screen's unlockAll lets play go ahead at 0 hearts.
bool StageSubPanel::CheckHearts() const {
    const MainScreenPanel* screen = mainScreen.Get();
    if ((screen && screen->unlockAll()) || hearts != 0) return true;
    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::OutOfHearts);
    return false;
}

void StageSubPanel::StartLevel() {
    if (!CheckHearts()) return;
    if (MainScreenPanel* screen = mainScreen.Get()) screen->StartBoard();
}

void StageSubPanel::WatchAdForBoosters() {
    if (!CheckHearts()) return;
    // The offer stands only where a video may be played and one is ready.
    if (!AllowPlayWithAd()) {
        if (Button* withAd = _playWithAdButton.Get()) withAd->GetNode().SetActive(false);
        return;
    }
    // Delivered at once instead of queued, so that the overlay is raised before the video is
    // requested and its lowering cannot come first.
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1, Delivery::Immediate);
    try {
        services.adHandler.ShowVideo(AdSource::SubPanelBooster, {});
    } catch (const APIException& fault) {
        // No outcome will come for a video that never started: the overlay is lowered here.
        Log::Warning("No video for a booster: {}", fault.what());
        MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
        if (Button* withAd = _playWithAdButton.Get()) withAd->GetNode().SetActive(false);
        ShowVideoError();
    }
}

// Raises no overlay, so a failed request has nothing to undo and is just logged.
void StageSubPanel::WatchAdForHeart() {
    try {
        services.adHandler.ShowVideo(AdSource::SubPanelHearts, {});
    } catch (const APIException& fault) {
        Log::Warning("No video for a heart: {}", fault.what());
    }
}

void StageSubPanel::OnBoosterVideo(const AdVideoEngagement& engagement) {
    // Checked before the overlay is lowered, since a heart video never raised it.
    if (!engagement.IsSource(AdSource::SubPanelBooster)) return;
    // Each request raised the overlay once, a refused one too.
    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
    if (engagement.result == AdResult::Busy) return;
    if (!engagement.Completed()) {
        // After an unfinished video the button stays if another is ready, so the player can try
        // again.
        if (!services.adHandler.AdReady()) {
            if (Button* withAd = _playWithAdButton.Get()) withAd->GetNode().SetActive(false);
        }
        ShowVideoError();
        return;
    }
    // The player has watched the video, so the level starts even with nothing to give. This also
    // keeps the pick below from indexing an empty list.
    if (watchAdItems.empty()) {
        Log::Warning("The level-start panel has no boosters to give for a video.");
        if (MainScreenPanel* screen = mainScreen.Get()) screen->StartBoard();
        return;
    }
    const int pick = SharedRandom().Next(static_cast<int>(watchAdItems.size()));
    RestartSequence(coFreeBooster, GrantFreeBooster(watchAdItems[static_cast<std::size_t>(pick)]));
}

// Takes the id by value, because the sequence may still need it after the caller has returned. The
// booster is added before StartBoard so that the board finds it in the selections; one that is not
// found after loading is logged and the level starts without it.
Sequence StageSubPanel::GrantFreeBooster(std::string guid) {
    if (!services.bonusLoader.IsLoaded(guid)) co_await services.bonusLoader.LoadAssetByGUID(guid);
    if (std::shared_ptr<BonusItem> bonus = services.bonusLoader.FindById(guid)) {
        services.puzzleGridLoader.AddFreeItem(std::move(bonus));
    } else {
        Log::Warning("The free booster {} could not be loaded.", guid);
    }
    if (MainScreenPanel* screen = mainScreen.Get()) screen->StartBoard();
}

void StageSubPanel::OnHeartVideo(const AdVideoEngagement& engagement) {
    if (!engagement.IsSource(AdSource::SubPanelHearts) || engagement.result == AdResult::Busy) return;
    if (engagement.Completed()) services.heartHandler.RestoreHeart();
    // Read back whatever the outcome, so the count is the handler's own and not one worked out
    // here.
    hearts = services.heartHandler.GetData().hearts;
    UpdatePlayButtons();
}

void StageSubPanel::ShowVideoError() {
    NotificationBuilder()
        .SetHeader({})
        .SetMessage(Localized(services.localizer, "$Generic_Label_WatchAdError"))
        .AddOption(Localized(services.localizer, "$Generic_Label_GoBack"), nullptr, nullptr,
                   ButtonConfig::OptionStyle::Red)
        .Present();
}

// Chooses among charm items of the button's colour. If the roster lists A, then B, both of that
// colour, and B is active, the button gets B; with neither active it gets A, the first in roster
// order. With no owned charm of the colour it gets null, which locks the button.
void StageSubPanel::SetCharmFromColour(StagePanelCharmEntry* entry, const std::vector<Roster>& roster) const {
    if (!entry) return;
    const auto candidates = services.charmLoader.FindAll(
        [entry](const CharmItem& item) { return item.AffinityColor == entry->affinityColor(); });
    const auto isCandidate = [&candidates](const std::string& id) {
        return std::ranges::any_of(candidates, [&id](const auto& item) { return item->Charm == id; });
    };
    std::string charmID;
    const auto active = std::ranges::find_if(
        roster, [&](const Roster& owned) { return owned.active && isCandidate(owned.id); });
    if (active != roster.end()) {
        charmID = active->id;
    } else if (const auto any =
                   std::ranges::find_if(roster, [&](const Roster& owned) { return isCandidate(owned.id); });
               any != roster.end()) {
        charmID = any->id;
    }
    const auto chosen =
        std::ranges::find_if(candidates, [&charmID](const auto& item) { return item->Charm == charmID; });
    entry->SetCharmItem(chosen != candidates.end() ? *chosen : nullptr);
}

} // namespace varelon
