#pragma once

#include "platform/engine/async/sequence.h"
#include "platform/library/color.h"
#include "ui/screens/panel_base.h"
#include "ui/story/story_chapter_data.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

template <class T>
class AssetLoader;
class IWalletHandler;
class ITutorialDataHandler;
class Image;
class Label;
class LocalizedString;

/// The story's episodes, a chapter a page of six, which the player unlocks with tickets and replays. An
/// unlocked episode plays its dialog on a tap; a locked one is bought on a tap when the tickets suffice, and
/// plays on the next. Unlocks are kept under the episode's id in the player's tutorial record.
///
/// It also grants the tickets, one for each level completed for the first time, so it lives for the whole run
/// and listens whether or not it is shown.
class StorySequencePanel final : public AnimatedPanel {
public:
    static constexpr std::string_view episodeLocKey = "$dialog_ep_headline";
    static constexpr int kEpisodesPerChapter = 6;
    /// What an episode costs when its price does not read as a number.
    static constexpr std::uint64_t kDefaultPrice = 3;
    /// "SoundEffectData/StoryEpisodeUnlocked".
    static constexpr std::string_view kUnlockSound = "a23b79a6f5294ffeaa6f4a3725fa580d";

    StorySequencePanel(IWalletHandler& walletHandler, ITutorialDataHandler& tutorialHandler,
                       AssetLoader<StoryChapterData>& chapterLoader);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::StorySequence;
    }

    /// Opens on the first chapter.
    void Present() override;
    void Dismiss() override;
    /// Shows the page of the current chapter.
    void LoadChapterInfo();
    void OnLevelCompletedFirstTime(const std::string& level);

    // ---- Bound in the scene

    /// Plays episode `index` (0 to 5) of the page, or buys it.
    void GUI_LaunchSequence(int index);
    void GUI_NextPage();
    void GUI_PreviousPage();

    /// 1 for the first chapter.
    int CurrentEpisode() const {
        return currentEpisode;
    }
    /// Null until the chapters have loaded.
    const StoryChapterData* CurrentChapter() const;
    /// What an episode costs: its price, read as a decimal number, or the default.
    static std::uint64_t PriceOf(const StoryChapterData::Episode& episode);

    // ---- Its pieces, which the scene provides

    /// GUIDs of the chapters, in order.
    std::vector<std::string> chapterIDs;
    /// Six each.
    std::vector<Handle<Image>> screengrabs;
    std::vector<Handle<Node>> locks;
    /// What each locked episode costs, on its lock.
    std::vector<Handle<Label>> prices;
    Color lockedColor{0.45f, 0.42f, 0.55f, 1};
    Handle<LocalizedString> lbl_episodeTitleA;
    Handle<LocalizedString> lbl_episodeTitleB;
    /// The tickets in hand; the scene gives it a wallet display.
    Handle<Label> lbl_ticketStock;

private:
    void Start() override;
    void OnDestroy() override;
    Sequence LoadChapters();
    void ShowEpisode(int index, const StoryChapterData::Episode& episode);
    bool IsUnlocked(const StoryChapterData::Episode& episode) const;

    IWalletHandler& _walletHandler;
    ITutorialDataHandler& tutorialHandler;
    AssetLoader<StoryChapterData>& chapterLoader;
    std::vector<std::shared_ptr<StoryChapterData>> chapters;
    int currentEpisode = 1;
};

} // namespace varelon
