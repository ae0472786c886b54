/*
 * Builds the dialog in which a player pages through chapters and picks an episode. BuildStoryPanel
 * makes the dialog first, since the later steps fill in its StorySequencePanel: labels, chapter
 * ids and, through Episode, one entry per slot in three lists. The widgets hold only the layout
 * and the wiring; taps go to the panel's own GUI methods, except the close button's, which sends
 * messages.
 */
#include "scenes/story/story_panel.h"

#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/tap_feedback.h"
#include "ui/screens/panel_sounds.h"
#include "ui/story/story_sequence_panel.h"
#include "ui/wallet/currency_displays.h"

#include <fmt/format.h>

namespace varelon {
namespace {

/// "StoryChapterData/Chapter1" and "StoryChapterData/Chapter2".
constexpr const char* kChapters[] = {"6b0d2f9a4c1e47a8b3f5d7c9e2a4b6d8", "9e3c5a7b1d2f48e6a0c4b8d2f6e1a3c5"};
constexpr Vec2 kEpisodeSize{250, 250};

/// One episode's picture in its frame, with a lock over it until it is bought.
Widget<Button> Episode(Kit& kit, StorySequencePanel& panel, int index) {
    const auto slot = kit.Box(fmt::format("Episode{}", index + 1)).Size(kEpisodeSize);
    // The clear image gives the button a surface to be tapped over the whole slot. What is seen
    // hangs under the face, so tap feedback has a node of its own to work on.
    slot.GetNode().Add<Image>(kClear);
    auto& button = slot.GetNode().Add<Button>();
    const auto face = kit.Box("Face").Stretch();
    slot.Add(face);
    TapFeedback::Give(button, face, Theme::kTapSound);

    const auto frame = kit.Box("Frame").Stretch().With<Image>(SpriteRef("story/episode-frame"));
    const auto picture = kit.Box("Picture").Stretch({30, 30, 30, 40}).With<Image>();
    picture.GetNode().Get<Image>()->keepAspect = true;
    const auto number = kit.Text(fmt::format("{}", index + 1), Theme::kBanner.Sized(56)).Size({90, 80});
    // Shade, padlock, ticket and price share this one node, so the panel can show or hide them
    // together. The number is added to the face after it and stays readable over the shade.
    const auto lock = kit.Box("Lock").Stretch();
    const auto price = kit.Text("", Theme::kBanner.Sized(50)).Named("Price").Size({80, 70});
    const auto ticket = kit.Icon("story/ticket", 84).At(Align::kCenter, {-22, -62});
    lock.Add(kit.Box("Shade").Stretch({24, 24, 24, 34}).With<Image>(Color::Hex(0x2c1a5e, 0.35f)),
             kit.Icon("ui/icon/lock", 120).At(Align::kCenter, {0, 30}), ticket, price);
    price.At(Align::kCenter, {44, -60});
    face.Add(frame, picture, lock, number);
    number.At(Align::kTopLeft, {40, -36});

    // These three lists run in parallel: entry i of each belongs to episode i. They grow by
    // appending, so Episode must run once per index, in rising order from 0, or pictures, locks
    // and prices would belong to the wrong slots.
    panel.screengrabs.emplace_back(*picture.GetNode().Get<Image>());
    panel.locks.emplace_back(lock.GetNode());
    panel.prices.emplace_back(*price);
    // The handler gets the index from zero while the face shows one more: the slot marked 4
    // launches 3.
    return Widget<Button>(slot.GetNode(), button).OnClick(&StorySequencePanel::GUI_LaunchSequence, index);
}

} // namespace

void BuildStoryPanel(Node& screenController) {
    Kit kit(screenController.AddChild("StoryPanel"));
    const auto dialog = kit.Dialog<StorySequencePanel>("$Story_Header", {.width = 980});
    dialog.With<PanelSounds>();
    StorySequencePanel& panel = *dialog;
    panel.chapterIDs.assign(std::begin(kChapters), std::end(kChapters));
    panel.lockedColor = Color(0.55f, 0.5f, 0.68f, 1);

    const auto chapter = kit.Text("$dialog_ep_headline", Theme::kHeading).Named("Chapter").Wide();
    chapter.Into(panel.lbl_episodeTitleA);
    const auto name = kit.Text("", Theme::kCaption.Sized(48)).Named("ChapterName").Wide();
    name.GetNode().Add<LocalizedString>(std::string());
    name.Into(panel.lbl_episodeTitleB);
    const auto previous = kit.IconButton("PreviousPage", "ui/glyph/left", Tone::Purple)
                              .OnClick(&StorySequencePanel::GUI_PreviousPage);
    const auto next =
        kit.IconButton("NextPage", "ui/glyph/right", Tone::Purple).OnClick(&StorySequencePanel::GUI_NextPage);
    const auto heading = kit.Column({chapter, name}, 4).Width(560);
    const auto pager = kit.Row({previous, heading, next}, 24).Wide();

    // Room for two rows of three with the gaps between them: 750 units plus two gaps across, 500
    // plus one gap down. More than six episodes in a chapter would need a taller grid.
    const auto grid = kit.Grid(kEpisodeSize, 3)
                          .Named("Episodes")
                          .Size({3 * kEpisodeSize.x + 2 * Theme::kGap, 2 * kEpisodeSize.y + Theme::kGap});
    for (int index = 0; index < StorySequencePanel::kEpisodesPerChapter; ++index) {
        grid.Add(Episode(kit, panel, index));
    }

    const auto tickets = kit.Counter("Tickets", "story/ticket");
    // The display writes on the label of its own node.
    tickets->GetNode().Add<TicketCurrencyDisplay>();
    tickets.Into(panel.lbl_ticketStock);
    const auto hint = kit.Text("$Story_Hint", Theme::kCaption).Named("Hint").Wide();

    // The handler captures nothing and works through messages alone, so it holds no reference to
    // the panel that it dismisses.
    const auto close = kit.CloseButton().OnClick(panel, [] {
        MessageCenter::QueueMessage<MessageID::DismissScreen>(PanelType::StorySequence);
        // The screen behind it faded its buttons as the panel opened.
        MessageCenter::QueueMessage<MessageID::FadeUI>(false);
    });
    dialog.Add(pager, grid, tickets, hint, close);
}

} // namespace varelon
