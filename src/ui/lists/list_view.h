#pragma once

#include "platform/engine/node.h"
#include "platform/engine/templates.h"
#include "platform/widgets/layout/layout_element.h"

#include <algorithm>
#include <span>
#include <vector>

namespace varelon {

/// One entry of a list. Hidden entries are inactive and left out of their layout.
class ListViewEntry : public Component {
public:
    /// Activates the node, and lets the layout count it again.
    virtual void Show();
    /// Deactivates the node, and has the layout skip it.
    virtual void Hide();

    /// The one on the entry's own node, found on first use; an entry without one is only switched on and off.
    LayoutElement* GetLayoutElement();

private:
    Handle<LayoutElement> layoutElement;
    bool layoutElementTaken = false;
};

/// An entry that shows one item of type `T`.
template <class T>
class ListViewEntryOf : public ListViewEntry {
public:
    virtual void SetEntryData(const T& data) = 0;
};

/// Fills a content area with entries made from one template, and reuses them from one fill to the next.
/// Entry k shows item k; entries beyond the data are hidden, never destroyed, so a list that shrinks and
/// grows again makes no new objects. `Entry` derives from `ListViewEntryOf<Data>`.
///
///     ListView<FriendsListEntry, PlayerData> friends{content, TemplateRef("FriendsListEntry")};
///     friends.SetUpList(handler.GetFriendList());
template <class Entry, class Data>
class ListView {
public:
    ListView() = default;
    ListView(Handle<Node> contentRect, TemplateRef entryPrefab)
        : contentRect(std::move(contentRect)), entryPrefab(std::move(entryPrefab)) {}

    /// Does nothing while the content area or the template is missing. Each new entry is served by the
    /// content area's scene.
    void SetUpList(std::span<const Data> data) {
        Node* content = contentRect.Get();
        if (!content || !entryPrefab) return;

        std::erase_if(entries, [](const Handle<Entry>& entry) { return !entry; });
        Adopt(*content);
        while (entries.size() < data.size()) {
            Node& made = entryPrefab.Instantiate(*content);
            made.SetScale(Vec3(1));
            entries.push_back(made.Require<Entry>());
        }

        for (std::size_t j = 0; j < entries.size(); ++j) {
            if (j < data.size()) {
                entries[j]->Show();
            } else {
                entries[j]->Hide();
            }
        }
        for (std::size_t k = 0; k < data.size(); ++k) {
            entries[k]->SetEntryData(data[k]);
        }
    }

    /// An entry that a scene placed under the content area itself, taken in whether or not it is showing.
    void AddEntry(Entry& entry) {
        if (std::ranges::none_of(entries,
                                 [&entry](const Handle<Entry>& known) { return known.Get() == &entry; }))
            entries.push_back(entry);
    }

    const std::vector<Handle<Entry>>& Entries() const {
        return entries;
    }

    /// The parent of the entries.
    Handle<Node> contentRect;
    /// Its top node carries an `Entry`.
    TemplateRef entryPrefab;

private:
    /// Entries placed under the content area by other means are taken in, after the known ones.
    void Adopt(const Node& content) {
        for (Entry* found : content.GetAllInChildren<Entry>(Search::ActiveOnly)) {
            const bool known = std::ranges::any_of(
                entries, [found](const Handle<Entry>& entry) { return entry.Get() == found; });
            if (!known) entries.push_back(*found);
        }
    }

    std::vector<Handle<Entry>> entries;
};

/// A component that holds one list view and nothing else, for a node whose only task is a list.
template <class Entry, class Data>
class ListViewComponent : public Component {
public:
    ListView<Entry, Data> listView;
};

} // namespace varelon
