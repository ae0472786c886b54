/*
 * Checks how a ListView reuses, hides, replaces and adopts the entries it makes from a template.
 * Fill hands it numbers counting up from 100; Shown then tells what is visible and Made how many
 * nodes exist, so hiding an entry can be told from destroying it.
 */
#include "platform/engine/templates.h"
#include "ui/lists/list_view.h"
#include "ui/screens_test.h"

#include <gmock/gmock.h>

#include <numeric>

namespace varelon {
namespace {

using namespace testing;

class NumberEntry final : public ListViewEntryOf<int> {
public:
    void SetEntryData(const int& data) override {
        shown = data;
    }

    // Fill does not hand out -1, so an entry that was made but not given its data stands out.
    int shown = -1;
};

struct Lists : ScreensTest {
    Lists() {
        Templates::Register("NumberEntry", [](Node& node) {
            node.Add<LayoutElement>();
            node.Add<NumberEntry>();
        });
        list.contentRect = AddNode("Content");
        list.entryPrefab = TemplateRef("NumberEntry");
    }

    void Fill(int count) {
        std::vector<int> data(static_cast<std::size_t>(count));
        std::iota(data.begin(), data.end(), 100);
        list.SetUpList(data);
    }

    /// What each entry shows, with "-" for a hidden one.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& entry : list.Entries()) {
            // An entry counts as hidden in either of two ways: its node is off, or the layout
            // passes over it.
            const bool visible = entry->GetNode().IsActive() && !entry->GetLayoutElement()->ignoreLayout;
            shown.push_back(visible ? std::to_string(entry->shown) : "-");
        }
        return shown;
    }

    std::size_t Made() const {
        return list.contentRect->Children().size();
    }

    ListView<NumberEntry, int>& list = AddNode("List").Add<ListViewComponent<NumberEntry, int>>().listView;
};

TEST_F(Lists, EntriesAreMadeOnceAndHiddenWhenTheDataShrinks) {
    Fill(5);
    // A copy of the list, compared after shrinking and growing to prove that the same entries come
    // back in the same order.
    const auto first = list.Entries();
    Fill(2);
    EXPECT_THAT(Shown(), ElementsAre("100", "101", "-", "-", "-"));

    Fill(5);
    EXPECT_THAT(Shown(), ElementsAre("100", "101", "102", "103", "104"));
    EXPECT_EQ(list.Entries(), first);
    EXPECT_EQ(Made(), 5);

    Fill(0);
    EXPECT_THAT(Shown(), Each("-"));
    EXPECT_EQ(Made(), 5);
}

TEST_F(Lists, AnEntryDestroyedElsewhereIsForgottenAndReplaced) {
    Fill(3);
    // The list is not told of this; it has to notice at the next Fill that its second entry is
    // gone.
    list.Entries()[1]->GetNode().Destroy();
    Step();

    Fill(3);
    EXPECT_THAT(Shown(), ElementsAre("100", "101", "102"));
    EXPECT_EQ(Made(), 3);
}

TEST_F(Lists, AnEntryPlacedByHandIsTakenIn) {
    // Made before the first Fill and straight under the content. Two numbers then need only one
    // more node, so Made gives 2 and not 3.
    TemplateRef("NumberEntry").Instantiate(*list.contentRect);
    Fill(2);
    EXPECT_THAT(Shown(), ElementsAre("100", "101"));
    EXPECT_EQ(Made(), 2);
}

TEST_F(Lists, WithoutAContentAreaNothingHappens) {
    list.contentRect = nullptr;
    Fill(3);
    EXPECT_THAT(list.Entries(), IsEmpty());
}

} // namespace
} // namespace varelon
