#pragma once

#include "backend/records/friend_records.h"
#include "backend/results/result.h"
#include "platform/engine/async/task.h"

#include <string>
#include <string_view>

namespace varelon {

class Label;
class Localizer;

/// Puts what another player wrote on a label as it stands: no inline sprites, no formatting.
void ShowPlainText(Label& label, std::string_view text);

/// Breaks up anything in another player's text that a label would read as an inline sprite.
std::string WithoutMarkup(std::string text);

/// The outcome of a friend request as a result, whether the call failed, was cancelled or answered.
Result<FriendRequestResult> FriendResultOf(const Task<Result<FriendRequestResult>>& call);

/// Tells the player how a friend request went, in a dialog, with the other player's name as plain text.
void PresentFriendResult(Result<FriendRequestResult> result, bool addedByCode, const Localizer* localizer);

} // namespace varelon
