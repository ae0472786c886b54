#pragma once

#include "backend/records/friend_records.h"
#include "backend/results/result.h"
#include "platform/device/system_language.h"
#include "platform/engine/async/task.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace varelon {

class Label;
class Localizer;

/// Puts what another player wrote on a label as it stands: no inline sprites, no formatting.
void ShowPlainText(Label& label, std::string_view text);

/// Breaks up anything in another player's text that a label would read as an inline sprite.
std::string WithoutMarkup(std::string text);

/// What a language writes between the groups of three digits of a large number: a comma in English, a
/// narrow no-break space in French.
std::string_view ThousandsSeparator(SystemLanguage language);

/// "12,345" in English, "12 345" in French; negative numbers keep their sign.
std::string WithThousands(std::int64_t number, SystemLanguage language = SystemLanguage::English);

/// The outcome of a friend request as a result, whether the call failed, was cancelled or answered.
Result<FriendRequestResult> FriendResultOf(const Task<Result<FriendRequestResult>>& call);

/// Tells the player how a friend request went, in a dialog, with the other player's name as plain text.
void PresentFriendResult(Result<FriendRequestResult> result, bool addedByCode, const Localizer* localizer);

} // namespace varelon
