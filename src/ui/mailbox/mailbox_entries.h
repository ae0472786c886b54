#pragma once

#include "backend/records/mailbox_records.h"
#include "platform/library/date_time.h"
#include "platform/library/handle.h"
#include "ui/inventory/inventory_panels.h"
#include "ui/lists/list_view.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace varelon {

class Animator;
class IFriendListHandler;
class IMailboxHandler;
class Image;
class ImageCache;
class ItemCache;
class Label;
class LocalizedString;
class Localizer;
class Toggle;
class UiRect;
enum class SystemLanguage : std::int32_t;

/// What the mailbox orders its entries by.
class IMailEntry {
public:
    virtual ~IMailEntry() = default;

    virtual std::int32_t Priority() const = 0;
    virtual DateTime SentTime() const = 0;
    virtual UiRect& transform() const = 0;
};

// The entries keep the names that the panels' templates and their list views know them by.
// NOLINTBEGIN(readability-identifier-naming)

/// One parcel: who sent it and its message in the player's language, which follows a change of language.
/// Opening it collects what it holds. The sender's name and the message are shown as written, never as
/// markup.
class Mailbox_NotificationList_Entry : public ListViewEntryOf<Parcel>, public IMailEntry {
public:
    Mailbox_NotificationList_Entry(Localizer* localizer, IFriendListHandler& friendHandler,
                                   IMailboxHandler& mailHandler, ImageCache* imageCache);

    void SetEntryData(const Parcel& parcel) override;
    /// Bound to the entry's face: opens or closes the whole message.
    void ToggleExpansion();
    /// Bound to the open button.
    void Dismiss();
    void LanguageUpdated(SystemLanguage language);

    std::int32_t Priority() const override {
        return parcelData.priority;
    }
    DateTime SentTime() const override {
        return parcelData.TimeCreated();
    }
    UiRect& transform() const override;

    const Parcel& Data() const {
        return parcelData;
    }
    bool IsExpanded() const {
        return isExpanded;
    }

    Handle<Animator> animator;
    Handle<Image> _iconImage;
    Handle<Label> _nameText;
    Handle<Label> _messageText;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void ShowMessage(SystemLanguage language);

    Localizer* localizer;
    IFriendListHandler& friendHandler;
    IMailboxHandler& mailHandler;
    ImageCache* imageCache;
    Parcel parcelData;
    bool isExpanded = false;
};

/// A parcel that holds something: the same entry, in the gift list.
class Mailbox_ReceiveList_Entry : public Mailbox_NotificationList_Entry {
public:
    using Mailbox_NotificationList_Entry::Mailbox_NotificationList_Entry;
};

using Mailbox_ItemsListView = ListView<Inventory_ItemList_Entry, Inventory_ItemList_EntryData>;

/// A gift that also shows what it holds, each thing with how many, before the player opens it.
class Mailbox_ItemEntry final : public Mailbox_ReceiveList_Entry {
public:
    Mailbox_ItemEntry(Localizer* localizer, IFriendListHandler& friendHandler, IMailboxHandler& mailHandler,
                      ImageCache* imageCache, ItemCache& itemCache);

    void SetEntryData(const Parcel& parcel) override;

    /// Filled only where the template gives it a content area.
    Mailbox_ItemsListView itemsListView;

private:
    ItemCache& itemCache;
};

/// A pending friend request: the sender's photo and name, accept and decline, and a box to pick it for the
/// buttons that answer all picked requests at once.
class Mailbox_FriendRequest_Entry final : public ListViewEntryOf<FriendRequest>, public IMailEntry {
public:
    static constexpr std::int32_t kPriority = 30;

    Mailbox_FriendRequest_Entry(ImageCache* imageCache, IMailboxHandler& mailHandler,
                                IFriendListHandler& friendHandler);

    void SetEntryData(const FriendRequest& request) override;
    void Accept();
    void Decline();
    void Dismiss();
    /// The pick box's change event.
    void Toggle(bool on);

    std::int32_t Priority() const override {
        return kPriority;
    }
    DateTime SentTime() const override {
        return requestData.TimeSent();
    }
    UiRect& transform() const override;

    const FriendRequest& Data() const {
        return requestData;
    }

    bool IsToggled = false;
    Handle<Image> _iconImage;
    /// Its one parameter is the sender's name.
    Handle<LocalizedString> _messageText;
    Handle<varelon::Toggle> _toggle;

private:
    ImageCache* _imageCache;
    IMailboxHandler& _mailHandler;
    IFriendListHandler& _friendHandler;
    FriendRequest requestData;
};

/// A parcel to send to a friend; nothing sends parcels yet, so the entry only names itself.
class Mailbox_SendList_Entry final : public ListViewEntryOf<Parcel> {
public:
    static constexpr std::string_view kNameText = "Friend Name";

    void SetEntryData(const Parcel& parcel) override;

    Handle<Label> _nameText;
};

// NOLINTEND(readability-identifier-naming)

using Mailbox_NotificationListView = ListView<Mailbox_NotificationList_Entry, Parcel>;
using Mailbox_ReceiveListView = ListView<Mailbox_ReceiveList_Entry, Parcel>;
using Mailbox_FriendRequestView = ListView<Mailbox_FriendRequest_Entry, FriendRequest>;
using Mailbox_SendListView = ListView<Mailbox_SendList_Entry, Parcel>;

} // namespace varelon
