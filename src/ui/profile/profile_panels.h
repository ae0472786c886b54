#pragma once

#include "platform/engine/node.h"
#include "ui/lists/list_view.h"
#include "ui/screens/panel_base.h"

#include <string_view>

namespace varelon {

/// A panel that its Animator opens on "Present" and closes on "Dismiss", without taking back the other
/// trigger; its node stays active.
class ProfilePanelBase : public PanelBase {
public:
    void Present() override;
    void Dismiss() override;
};

/// The signed-in player's profile: photo, name, how they signed in and their friend code.
class UserProfilePanel final : public ProfilePanelBase {
public:
    varelon::PanelType PanelType() const override {
        return varelon::PanelType::UserProfile;
    }
};

/// An entry of a picture choice. There are no choices yet, so an entry is never given one to show.
// NOLINTBEGIN(readability-identifier-naming)
class PictureChoice_Entry : public ListViewEntryOf<Handle<Node>> {
public:
    static constexpr std::string_view kNotImplemented = "not implemented";

    /// Throws: there is nothing an entry could show.
    void SetEntryData(const Handle<Node>& choice) override;
};

class ChangeIconList_Entry final : public PictureChoice_Entry {};
class ChangeBannerList_Entry final : public PictureChoice_Entry {};
class ChangeBackgroundList_Entry final : public PictureChoice_Entry {};
// NOLINTEND(readability-identifier-naming)

using ChangeIconListView = ListView<ChangeIconList_Entry, Handle<Node>>;
using ChangeBannerListView = ListView<ChangeBannerList_Entry, Handle<Node>>;
using ChangeBackgroundListView = ListView<ChangeBackgroundList_Entry, Handle<Node>>;

/// A panel with a list of pictures to choose from, which is emptied each time the panel is enabled: the
/// game offers no pictures yet, and nothing in the profile is written here.
template <class ListViewType, PanelType kType>
class PictureChoicePanel final : public ProfilePanelBase {
public:
    varelon::PanelType PanelType() const override {
        return kType;
    }

    ListViewType list;

private:
    void OnEnable() override {
        list.SetUpList({});
    }
};

using ChangeIconPanel = PictureChoicePanel<ChangeIconListView, PanelType::ChangeIcon>;
using ChangeBannerPanel = PictureChoicePanel<ChangeBannerListView, PanelType::ChangeBanner>;
using ChangeBackgroundPanel = PictureChoicePanel<ChangeBackgroundListView, PanelType::ChangeBackground>;

} // namespace varelon
