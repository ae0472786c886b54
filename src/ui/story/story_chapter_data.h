#pragma once

#include "content/assets/asset_data.h"
#include "platform/render/sprite.h"

#include <string>
#include <vector>

namespace varelon {

namespace story_chapter_data {

/// One episode: its picture, its price in tickets and the dialog it plays.
struct Episode {
    /// The unlock is kept under this id in the player's tutorial record.
    std::string EpisodeID;
    /// Tickets, as a decimal number.
    std::string Price;
    SpriteRef Thumbnail;
    /// The GUID of a `DialogData`.
    std::string DialogAsset;
};
BOOST_DESCRIBE_STRUCT(Episode, (), (EpisodeID, Price, Thumbnail, DialogAsset))

struct ChapterInfo {
    std::string ChapterID;
    /// The key of the chapter's title, after the villain it is about.
    std::string VillainID;
    /// Six of them.
    std::vector<Episode> Episodes;
};
BOOST_DESCRIBE_STRUCT(ChapterInfo, (), (ChapterID, VillainID, Episodes))

} // namespace story_chapter_data

/// One chapter of the story: six episodes, which the story panel sells for tickets and replays.
class StoryChapterData final : public AssetData<story_chapter_data::ChapterInfo> {
public:
    using Episode = story_chapter_data::Episode;
    using ChapterInfo = story_chapter_data::ChapterInfo;
};
BOOST_DESCRIBE_STRUCT(StoryChapterData, (AssetData<story_chapter_data::ChapterInfo>), ())

} // namespace varelon
