/*
 * Fills mailbox rows from parcels and friend requests and passes the player's answers on to the
 * handlers and the message center. Each row keeps a copy of its record, since dismissing, a change
 * of language and a late picture all need it after the fill. A row can be filled again with
 * another record while a picture is still loading, so a picture is matched to the sender before it
 * is used.
 */
#include "ui/mailbox/mailbox_entries.h"

#include "backend/caches/record_handlers.h"
#include "backend/friends/friend_list.h"
#include "content/items/item_cache.h"
#include "content/localization/components/localized_string.h"
#include "content/localization/localizer.h"
#include "core/images/image_cache.h"
#include "core/messages/message_center.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/node.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/friends/friend_texts.h"

#include <algorithm>
#include <vector>

namespace varelon {

Mailbox_NotificationList_Entry::Mailbox_NotificationList_Entry(Localizer* localizer,
                                                               IFriendListHandler& friendHandler,
                                                               IMailboxHandler& mailHandler,
                                                               ImageCache* imageCache)
    : localizer(localizer), friendHandler(friendHandler), mailHandler(mailHandler), imageCache(imageCache) {}

void Mailbox_NotificationList_Entry::OnCreate() {
    MessageCenter::AddListener<MessageID::LanguageChanged>(*this,
                                                           &Mailbox_NotificationList_Entry::LanguageUpdated);
}

void Mailbox_NotificationList_Entry::OnDestroy() {
    // Pairs with OnCreate; without it, a change of language could still call into a row that is
    // gone.
    MessageCenter::RemoveListener<MessageID::LanguageChanged>(*this);
}

UiRect& Mailbox_NotificationList_Entry::transform() const {
    return UiRect::Of(GetNode());
}

void Mailbox_NotificationList_Entry::SetEntryData(const Parcel& parcel) {
    // Stored before anything else, because both the picture callback and ShowMessage read the
    // stored copy instead of the argument.
    parcelData = parcel;
    if (!parcel.from.empty()) {
        const PlayerData sender = friendHandler.GetFriendData(parcel.from);
        if (Label* name = _nameText.Get()) {
            ShowPlainText(*name, sender.displayName);
            // Sets the label either way, so a row that hid it for an earlier parcel shows it again
            // for a sender with a name.
            name->GetNode().SetActive(!sender.displayName.empty());
        }
        if (!sender.photo.empty() && _iconImage && imageCache) {
            // The callback holds its own copy of the id, as the parcel passed in may be gone when
            // the picture arrives.
            const std::string wanted = parcel.from;
            imageCache->GetSprite(sender.photo,
                                  {*this,
                                   [this, wanted](const SpriteRef& sprite) {
                                       // If the row was filled for player A and then for player B,
                                       // A's picture may arrive last; the ids then differ and it
                                       // is dropped.
                                       if (_iconImage && parcelData.from == wanted)
                                           _iconImage->sprite = sprite;
                                   }},
                                  ImageCache::kCacheExpirationSeconds);
        }
    } else if (Label* name = _nameText.Get()) {
        // The game's own parcels name no sender.
        ShowPlainText(*name, {});
        name->GetNode().SetActive(false);
    }
    ShowMessage(localizer ? localizer->CurrentLanguage() : SystemLanguage::English);
}

void Mailbox_NotificationList_Entry::LanguageUpdated(SystemLanguage language) {
    // Takes the language from the message itself, so the row doesn't depend on the localizer being
    // there or already switched.
    ShowMessage(language);
}

void Mailbox_NotificationList_Entry::ShowMessage(SystemLanguage language) {
    Label* message = _messageText.Get();
    if (!message) return;
    // Works from the stored parcel each time, so a change of language needs no new fill.
    ShowPlainText(*message,
                  ParcelExtensions::Localize(parcelData.message, static_cast<std::int32_t>(language)));
}

void Mailbox_NotificationList_Entry::ToggleExpansion() {
    // The state flips even without an animator, which is only told the result. The parameter name
    // has to match the one in the animator.
    isExpanded = !isExpanded;
    if (animator) animator->SetBool("Expand", isExpanded);
}

void Mailbox_NotificationList_Entry::Dismiss() {
    // Only the handler is told; the row doesn't hide itself.
    mailHandler.DismissPackage(parcelData);
}

Mailbox_ItemEntry::Mailbox_ItemEntry(Localizer* localizer, IFriendListHandler& friendHandler,
                                     IMailboxHandler& mailHandler, ImageCache* imageCache,
                                     ItemCache& itemCache)
    : Mailbox_ReceiveList_Entry(localizer, friendHandler, mailHandler, imageCache), itemCache(itemCache) {}

void Mailbox_ItemEntry::SetEntryData(const Parcel& parcel) {
    Mailbox_ReceiveList_Entry::SetEntryData(parcel);
    if (parcel.contents.empty() || !itemsListView.contentRect) return;
    std::vector<Inventory_ItemList_EntryData> items;
    items.reserve(parcel.contents.size());
    for (const Package& package : parcel.contents) {
        // A negative count from the record would read as billions once unsigned.
        const auto count = static_cast<std::uint64_t>(std::max(package.count, 0));
        // A package with a count of -3 is still listed, with 0, so the list has one entry for each
        // package, in the parcel's order.
        items.push_back({itemCache.GetItemData(package.id), count, {}});
    }
    // The items live only until this method returns, so an entry that needs its data later has to
    // keep a copy.
    itemsListView.SetUpList(items);
}

Mailbox_FriendRequest_Entry::Mailbox_FriendRequest_Entry(ImageCache* imageCache, IMailboxHandler& mailHandler,
                                                         IFriendListHandler& friendHandler)
    : _imageCache(imageCache), _mailHandler(mailHandler), _friendHandler(friendHandler) {}

UiRect& Mailbox_FriendRequest_Entry::transform() const {
    return UiRect::Of(GetNode());
}

void Mailbox_FriendRequest_Entry::SetEntryData(const FriendRequest& request) {
    // Must come before the picture is requested: the callback compares the sender's id with this
    // copy, and the buttons act on it later.
    requestData = request;
    if (_imageCache && _iconImage && !request.fromPhoto.empty()) {
        const std::string wanted = request.fromPlayerId;
        _imageCache->GetSprite(request.fromPhoto,
                               {*this,
                                [this, wanted](const SpriteRef& sprite) {
                                    if (_iconImage && requestData.fromPlayerId == wanted)
                                        _iconImage->sprite = sprite;
                                }},
                               ImageCache::kCacheExpirationSeconds);
    }
    if (LocalizedString* message = _messageText.Get()) {
        // The sender's name goes in as a parameter, so it is never read as a format of its own, and with its
        // sprite tags broken up, so it is never read as markup.
        message->SetLabelParameters(WithoutMarkup(request.fromDisplayName));
    }
    // Set silently, so that filling a row doesn't pass for a choice by the player. IsToggled has
    // to be cleared by hand for the same reason, as Toggle isn't meant to run here.
    if (_toggle) _toggle->SetOnSilently(false);
    IsToggled = false;
}

void Mailbox_FriendRequest_Entry::Accept() {
    // Queued before the handler is called, so it tells that the player accepted, not that the
    // request went through.
    MessageCenter::QueueMessage<MessageID::FriendRequestAccepted>(requestData.fromPlayerId);
    _friendHandler.AcceptFriendRequestFromPlayer(requestData.fromPlayerId);
}

void Mailbox_FriendRequest_Entry::Decline() {
    // Declining has no call of its own: the request is dismissed like any other.
    Dismiss();
}

void Mailbox_FriendRequest_Entry::Dismiss() {
    _mailHandler.DismissRequest(requestData);
}

void Mailbox_FriendRequest_Entry::Toggle(bool on) {
    // Set before the message is queued, because FriendSelected goes out for both on and off and
    // carries just the player's id; a listener that needs to know which has to look here.
    IsToggled = on;
    MessageCenter::QueueMessage<MessageID::FriendSelected>(requestData.fromPlayerId);
}

void Mailbox_SendList_Entry::SetEntryData(const Parcel& /*parcel*/) {
    // The text is fixed, so the parcel isn't used.
    if (Label* name = _nameText.Get()) name->SetText(std::string(kNameText));
}

} // namespace varelon
