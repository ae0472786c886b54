/*
 * Fills the leaderboard around the player's row, animates it into view, and leads a taunt from a
 * row to the host. A row's button queues `TauntPlayer`; the board hears it, fills the confirmation
 * and opens it. Confirming passes the taunt to the host and queues `TauntSent`, on which rows
 * showing that player hide their buttons. Rows and board listen only while enabled.
 */
#include "ui/victory/victory_leaderboard_display.h"

#include "content/localization/components/localized_string.h"
#include "content/localization/localizer.h"
#include "content/localization/thousands.h"
#include "core/images/image_cache.h"
#include "core/messages/message_center.h"
#include "platform/engine/animation/curve.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/friends/friend_texts.h"
#include "ui/rewards/panel_burst.h"
#include "ui/victory/victory_panel.h"
#include "ui/victory/victory_results.h"

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

void SetShown(const Handle<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

} // namespace

// ---- A row

void VictoryLeaderboard_Entry::SetEntryData(const LeaderboardData& data) {
    // Stored first, because the photo callback and `TauntSent` both compare against it to tell
    // whether they still concern this row.
    leaderboardData = data;
    if (rankText) rankText->SetText(std::to_string(data.PlayerRank));
    if (Label* name = nameText.Get()) ShowPlainText(*name, data.PlayerName);
    const SystemLanguage language = localizer ? localizer->CurrentLanguage() : SystemLanguage::English;
    if (scoreText) scoreText->SetText(WithThousands(data.PlayerScore, language));
    SetShown(tauntButton, ShowsTauntButton(data));

    if (!iconImage) return;
    // The scene's picture is taken on the first fill only. On a later one the image may already
    // show a player's photo, which would then become the default for everyone after.
    if (!std::exchange(defaultIconTaken, true)) defaultIcon = iconImage->sprite;
    // Reset on each fill, so a player without a photo, or whose photo is still on its way, does
    // not appear with the previous player's.
    iconImage->sprite = defaultIcon;
    if (imageCache && !data.PlayerIcon.empty()) {
        // A row reused for another player before the photo came must not take it.
        const std::string wanted = data.PlayerIcon;
        imageCache->GetSprite(wanted, {*this, [this, wanted](const SpriteRef& sprite) {
                                           if (iconImage && leaderboardData.PlayerIcon == wanted)
                                               iconImage->sprite = sprite;
                                       }});
    }
}

void VictoryLeaderboard_Entry::SendTaunt() {
    MessageCenter::QueueMessage<MessageID::TauntPlayer>(leaderboardData);
}

void VictoryLeaderboard_Entry::OnEnable() {
    MessageCenter::AddListener<MessageID::TauntSent>(*this, &VictoryLeaderboard_Entry::TauntSent);
}

void VictoryLeaderboard_Entry::OnDisable() {
    MessageCenter::RemoveListener<MessageID::TauntSent>(*this);
}

void VictoryLeaderboard_Entry::TauntSent(const LeaderboardData& sent) {
    if (sent.PlayerID == leaderboardData.PlayerID) SetShown(tauntButton, false);
}

void TauntPlayerButton::SendTaunt() {
    if (listEntry) listEntry->SendTaunt();
}

// ---- The confirmation

TauntConfirmation::TauntConfirmation(IVictoryHost& host, ImageCache* imageCache)
    : host(host), _imageCache(imageCache) {}

void TauntConfirmation::SetLeaderboardData(const LeaderboardData& data) {
    leaderboardData = data;
    for (const auto& name : playerName) {
        if (name) name->SetLabelParameters(data.PlayerName);
    }
    for (const auto& icon : playerIcon) {
        if (icon) icon->sprite = defaultIcon;
    }
    if (_imageCache) {
        _imageCache->GetSprite(data.PlayerIcon, {*this, &TauntConfirmation::IconUpdated},
                               kIconLifetimeSeconds);
    }
}

void TauntConfirmation::IconUpdated(const SpriteRef& sprite) {
    for (const auto& icon : playerIcon) {
        if (icon) icon->sprite = sprite;
    }
}

void TauntConfirmation::Present() {
    // Both prompts are set each time, since an earlier taunt may have left the sent prompt
    // showing.
    SetShown(confirmPrompt, true);
    SetShown(sentPrompt, false);
    SetShown(confirmation, true);
    // An earlier pop-in may still be running, and two of them would scale the same card against
    // each other.
    StopAllSequences();
    StartSequence(PopIn());
}

Sequence TauntConfirmation::PopIn() {
    // The qualified name reaches the free function; unqualified, the lookup would stop at this
    // member, which takes no arguments.
    if (card) co_await varelon::PopIn(*card, 0.6f, 0.3f);
}

void TauntConfirmation::Dismiss() {
    SetShown(confirmPrompt, false);
    SetShown(sentPrompt, false);
    SetShown(confirmation, false);
}

void TauntConfirmation::SendTaunt() {
    // The host and the message both get the data last given to `SetLeaderboardData`, so that call
    // has to come before the confirm button can be used.
    host.SendTaunt(leaderboardData);
    MessageCenter::QueueMessage<MessageID::TauntSent>(leaderboardData);
    if (!tauntSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(tauntSound);
    Sent();
}

void TauntConfirmation::Sent() {
    SetShown(confirmPrompt, false);
    SetShown(sentPrompt, true);
    StopAllSequences();
    StartSequence(PopIn());
}

bool TauntConfirmation::IsShown() const {
    return confirmation && confirmation->IsActive();
}

// ---- The board

void VictoryLeaderboardDisplay::Setup(std::span<const LeaderboardData> otherPlayerData,
                                      const LeaderboardData& playerData, const std::string& leaderboardID,
                                      const std::string& youLabel) {
    (void)leaderboardID;
    const RowsAroundPlayer rows = SplitAroundPlayer(otherPlayerData, playerData.PlayerRank);
    AboveAnchor.SetUpList(rows.above);
    BelowAnchor.SetUpList(rows.below);
    if (PlayerEntry) {
        // The label replaces the name in a copy, so the caller's data keeps the real one.
        LeaderboardData you = playerData;
        you.PlayerName = youLabel;
        // Filling the row sets its taunt button by the general rule, so hiding the button has to
        // come afterwards.
        PlayerEntry->SetEntryData(you);
        // Nobody taunts themselves.
        SetShown(PlayerEntry->tauntButton, false);
    }
}

void VictoryLeaderboardDisplay::PlayShowAnim(Callback<> onComplete) {
    // A show that is cut off here never reaches its end, so its `onComplete` is not called; only
    // the newest one is.
    StopAllSequences();
    StartSequence(ShowAnim(std::move(onComplete)));
}

Sequence VictoryLeaderboardDisplay::ShowAnim(Callback<> onComplete) {
    // The rows in the order they are seen, top to bottom.
    std::vector<Handle<Node>> rows;
    for (const auto& entry : AboveAnchor.Entries()) {
        // Inactive rows are left out because a row's place in this list sets its starting time,
        // and they would leave gaps in the rhythm.
        if (entry && entry->GetNode().IsActive()) rows.emplace_back(entry->GetNode());
    }
    if (PlayerEntry) rows.emplace_back(PlayerEntry->GetNode());
    for (const auto& entry : BelowAnchor.Entries()) {
        if (entry && entry->GetNode().IsActive()) rows.emplace_back(entry->GetNode());
    }
    for (const auto& row : rows) {
        // All rows are folded to zero width before the first wait, so none is seen at full size
        // while the board comes in.
        if (row) row->SetScale(Vec3(0, 1, 1));
    }

    if (board) {
        // A duration of zero or less skips the loop, and with it the division by `showSeconds`.
        for (double elapsed = 0; elapsed < showSeconds;) {
            co_await NextFrame();
            elapsed += Clock::Delta();
            const auto t = static_cast<float>(std::min(1.0, elapsed / showSeconds));
            board->SetScale(0.6f + 0.4f * Eased(Ease::OutBack, t));
        }
        // The curve overshoots before it settles, so the exact final size is set here.
        board->SetScale(1.0f);
    }

    // Each row unrolls a little after the one above it.
    constexpr double kRowSeconds = 0.3;
    // Three rows at an interval of 0.12 start at 0, 0.12 and 0.24; the last is open at 0.54, and
    // the total is 0.66. With no rows the sequence still waits 0.3 seconds.
    const double total = rowInterval * static_cast<double>(rows.size()) + kRowSeconds;
    for (double elapsed = 0; elapsed < total;) {
        co_await NextFrame();
        const double before = elapsed;
        elapsed += Clock::Delta();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const double startsAt = rowInterval * static_cast<double>(i);
            // A row's start falls between the old and new time in exactly one frame, so its sound
            // is queued once. A long frame that passes several starts queues one for each.
            if (before <= startsAt && elapsed > startsAt && !rowSound.empty())
                MessageCenter::QueueMessage<MessageID::PlaySFX>(rowSound);
            const auto t = static_cast<float>(std::clamp((elapsed - startsAt) / kRowSeconds, 0.0, 1.0));
            // Until its start a row's progress is clamped to zero and it stays folded. Handles are
            // tested on each frame, as a row may be destroyed while the sequence waits.
            if (rows[i]) rows[i]->SetScale(Vec3(t > 0 ? Eased(Ease::OutBack, t) : 0, 1, 1));
        }
    }
    for (const auto& row : rows) {
        if (row) row->SetScale(1.0f);
    }
    if (onComplete) onComplete();
}

void VictoryLeaderboardDisplay::OnEnable() {
    MessageCenter::AddListener<MessageID::TauntPlayer>(*this, &VictoryLeaderboardDisplay::TauntPlayer);
}

void VictoryLeaderboardDisplay::OnDisable() {
    MessageCenter::RemoveListener<MessageID::TauntPlayer>(*this);
}

void VictoryLeaderboardDisplay::TauntPlayer(const LeaderboardData& data) {
    if (!tauntConfirmation) return;
    // The data goes in first, so the confirmation does not open with the previous player's name.
    tauntConfirmation->SetLeaderboardData(data);
    tauntConfirmation->Present();
}

} // namespace varelon
