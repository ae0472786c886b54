/*
 * Pages through the story's chapters, sells their episodes for tickets and plays those already
 * unlocked. Start registers for first-time level completions and begins loading the chapters;
 * until that finishes, the page methods find no chapter and do nothing. Despite its name,
 * currentEpisode is the page, counted from 1 over the loaded chapters, and drawing and taps both
 * go through CurrentChapter. Unlocks are not stored here but asked of the tutorial record each
 * time, and the wallet holds the tickets.
 */
#include "ui/story/story_sequence_panel.h"

#include "backend/caches/record_handlers.h"
#include "content/assets/asset_loader.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"

#include <charconv>

namespace varelon {

StorySequencePanel::StorySequencePanel(IWalletHandler& walletHandler, ITutorialDataHandler& tutorialHandler,
                                       AssetLoader<StoryChapterData>& chapterLoader)
    : _walletHandler(walletHandler), tutorialHandler(tutorialHandler), chapterLoader(chapterLoader) {}

void StorySequencePanel::Start() {
    MessageCenter::AddListener<MessageID::CompletedLevelFirstTime>(
        *this, &StorySequencePanel::OnLevelCompletedFirstTime);
    StartSequence(LoadChapters());
}

void StorySequencePanel::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::CompletedLevelFirstTime>(*this);
    chapterLoader.ReleaseAssets(chapterIDs);
}

Sequence StorySequencePanel::LoadChapters() {
    co_await chapterLoader.LoadAssetsByIDs(chapterIDs);
    // Chapters that cannot be found are skipped and the rest close up: if the second of three ids
    // is missing, the third becomes page 2.
    chapters.clear();
    for (const std::string& id : chapterIDs) {
        if (auto chapter = chapterLoader.FindById(id)) chapters.push_back(std::move(chapter));
    }
    // Fills the page in case the panel was presented before the chapters arrived, when there was
    // nothing to show.
    LoadChapterInfo();
}

void StorySequencePanel::OnLevelCompletedFirstTime(const std::string&) {
    _walletHandler.IncreaseTickets(1);
}

void StorySequencePanel::Present() {
    currentEpisode = 1;
    LoadChapterInfo();
    AnimatedPanel::Present();
}

void StorySequencePanel::Dismiss() {
    AnimatedPanel::Dismiss();
}

const StoryChapterData* StorySequencePanel::CurrentChapter() const {
    // With three chapters loaded, pages 1 to 3 are valid and map to indexes 0 to 2; with none
    // loaded, no page is.
    if (currentEpisode < 1 || currentEpisode > static_cast<int>(chapters.size())) return nullptr;
    return chapters[static_cast<std::size_t>(currentEpisode - 1)].get();
}

void StorySequencePanel::LoadChapterInfo() {
    const StoryChapterData* chapter = CurrentChapter();
    if (!chapter) return;
    if (LocalizedString* title = lbl_episodeTitleA.Get()) {
        title->SetLocKey(std::string(episodeLocKey));
        title->SetLabelParameters(currentEpisode);
    }
    if (LocalizedString* title = lbl_episodeTitleB.Get()) {
        title->SetLocKey(chapter->Object().VillainID);
        title->UpdateString();
    }
    const auto& episodes = chapter->Object().Episodes;
    for (int index = 0; index < kEpisodesPerChapter && index < static_cast<int>(episodes.size()); ++index) {
        ShowEpisode(index, episodes[static_cast<std::size_t>(index)]);
    }
}

// Each scene list is checked for its length and for a null handle on its own, so a missing
// picture, lock or price leaves the others working.
void StorySequencePanel::ShowEpisode(int index, const StoryChapterData::Episode& episode) {
    const auto slot = static_cast<std::size_t>(index);
    const bool unlocked = IsUnlocked(episode);
    if (slot < screengrabs.size()) {
        if (Image* picture = screengrabs[slot].Get()) {
            picture->sprite = episode.Thumbnail;
            picture->color = unlocked ? Color(1, 1, 1, 1) : lockedColor;
        }
    }
    if (slot < locks.size()) {
        if (Node* lock = locks[slot].Get()) lock->SetActive(!unlocked);
    }
    if (slot < prices.size()) {
        if (Label* price = prices[slot].Get()) price->SetText(std::to_string(PriceOf(episode)));
    }
}

bool StorySequencePanel::IsUnlocked(const StoryChapterData::Episode& episode) const {
    return tutorialHandler.GetTutorialSeen(episode.EpisodeID);
}

std::uint64_t StorySequencePanel::PriceOf(const StoryChapterData::Episode& episode) {
    std::uint64_t price = 0;
    const char* first = episode.Price.data();
    const char* last = first + episode.Price.size();
    const auto [end, error] = std::from_chars(first, last, price);
    // The whole text must be a number: "5" costs 5, while "5a" stops early, an empty text does not
    // parse and a value beyond 64 bits is out of range, so these cost the default.
    if (error != std::errc() || end != last) return kDefaultPrice;
    return price;
}

void StorySequencePanel::GUI_LaunchSequence(int index) {
    const StoryChapterData* chapter = CurrentChapter();
    if (!chapter || index < 0 || index >= static_cast<int>(chapter->Object().Episodes.size())) return;
    const StoryChapterData::Episode& episode = chapter->Object().Episodes[static_cast<std::size_t>(index)];

    if (IsUnlocked(episode)) {
        MessageCenter::QueueMessage<MessageID::ShowDialog>(episode.DialogAsset);
        return;
    }
    const std::uint64_t price = PriceOf(episode);
    // The unlock is recorded only after the balance suffices and SpendTickets agrees, so a refused
    // payment leaves the episode locked.
    if (_walletHandler.GetData().ticketCurrency < price) return;
    if (!_walletHandler.SpendTickets(price)) return;
    tutorialHandler.SetTutorialSeen(episode.EpisodeID);
    MessageCenter::QueueMessage<MessageID::PlaySFX>(std::string(kUnlockSound));
    // Only this slot has changed. ShowEpisode asks for the unlock again, so it has to come after
    // SetTutorialSeen.
    ShowEpisode(index, episode);
}

void StorySequencePanel::GUI_NextPage() {
    const int count = static_cast<int>(chapters.size());
    if (count == 0) return;
    // Wraps round: with three chapters, page 3 is followed by page 1.
    currentEpisode = currentEpisode >= count ? 1 : currentEpisode + 1;
    LoadChapterInfo();
}

void StorySequencePanel::GUI_PreviousPage() {
    const int count = static_cast<int>(chapters.size());
    if (count == 0) return;
    currentEpisode = currentEpisode <= 1 ? count : currentEpisode - 1;
    LoadChapterInfo();
}

} // namespace varelon
