#include "ui/friends/friend_texts.h"

#include "backend/friends/friend_list_handler.h"
#include "content/localization/localizer.h"
#include "platform/widgets/graphics/label.h"

#include <utility>

namespace varelon {

void ShowPlainText(Label& label, std::string_view text) {
    label.format.markup = false;
    label.SetText(std::string(text));
}

std::string WithoutMarkup(std::string text) {
    // A space after the bracket leaves the name readable and no longer a sprite tag.
    constexpr std::string_view kTag = "<sprite=";
    for (auto at = text.find(kTag); at != std::string::npos; at = text.find(kTag, at + 2))
        text.insert(at + 1, " ");
    return text;
}

Result<FriendRequestResult> FriendResultOf(const Task<Result<FriendRequestResult>>& call) {
    if (call.Succeeded()) return call.Result();
    return Result<FriendRequestResult>(call.Fault());
}

void PresentFriendResult(Result<FriendRequestResult> result, bool addedByCode, const Localizer* localizer) {
    // The dialog's texts may hold sprites of their own; the other player's name may not.
    std::string& name = result.Value.friendPlayer.displayName;
    name = WithoutMarkup(std::move(name));
    if (localizer) {
        FriendExtensions::PresentResults(result, addedByCode, *localizer);
    } else {
        FriendExtensions::PresentResults(result, addedByCode,
                                         [](std::string_view key) { return std::string(key); });
    }
}

} // namespace varelon
