/*
 * Exercises the list helpers, the keyed object pool, and the weighted list with its untyped
 * wrapper. Random results are checked in two ways, against a copy of the generator that repeats
 * the expected draws, and by counting many picks. The untyped wrapper edits the list it was given,
 * so changes made through it are read back from that list.
 */
#include "core/collections/list_utils.h"
#include "core/collections/object_pool.h"
#include "core/collections/untyped_list.h"
#include "core/collections/weighted_list.h"
#include "core/math/int2.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;
using Collections = EngineTest;

TEST_F(Collections, AShuffleDrawsOncePerElementAndAnEmptyPickNotAtAll) {
    // This is a copy, so its draws don't advance the helpers' generator; both give the same
    // numbers as long as they are asked equally often.
    Random twin = ListUtils::Generator();
    std::vector<int> list{0, 1, 2, 3, 4};
    std::vector<int> expected = list;
    for (int i = 0; i < 5; ++i) {
        std::swap(expected[i], expected[i + twin.Next(5 - i)]);
    }

    EXPECT_EQ(ListUtils::Random(std::vector<int>()), 0);
    EXPECT_EQ(ListUtils::Shuffle(list), expected);
    EXPECT_EQ(ListUtils::Random(list), list[twin.Next(5)]);
    // Equal next bits show that both generators have drawn equally often, so the empty pick took
    // nothing.
    EXPECT_EQ(ListUtils::Generator().NextBits(), twin.NextBits());
}

TEST_F(Collections, ListsShiftAndJoin) {
    std::vector<int> list{1, 2, 3};
    ListUtils::ShiftUp(list);
    EXPECT_THAT(list, ElementsAre(3, 1, 2));
    ListUtils::ShiftDown(list);

    EXPECT_EQ(ListUtils::Stringify(list), "1, 2, 3");
    EXPECT_EQ(ListUtils::Stringify(list, "<{0}>"), "<1><2><3>");
    EXPECT_EQ(ListUtils::Stringify(list, "{0}, ", "and {0}"), "1, 2, and 3");
    EXPECT_EQ(ListUtils::Stringify(std::array{Int2(3, -1)}, "<{0}>"), "[3, -1] ");
    EXPECT_TRUE(ListUtils::Contains(list, ListUtils::Last(list)));
    EXPECT_EQ(ListUtils::First(std::vector<std::string>()), "");
}

TEST_F(Collections, APoolHandsBackTheOldestOfThatKeyBeforeItMakesAnother) {
    using Tile = std::unique_ptr<std::string>;
    int made = 0;
    Container& services = RunLong().Services();
    services.BindFactory<Tile(char)>(
        {[&](char key) { return std::make_unique<std::string>(fmt::format("{}{}", key, ++made)); }});
    services.Bind<KeyedObjectPool<char, Tile>>();
    auto& pool = services.Resolve<KeyedObjectPool<char, Tile>>();

    Tile first = pool.GetObject('a');
    pool.ReturnObject('a', pool.GetObject('a'));
    // a2 went back in the line above and a1 now, so a2 is the oldest; b3 is new, and a4 is made
    // once both are gone.
    pool.ReturnObject('a', std::move(first));

    EXPECT_EQ(*pool.GetObject('b'), "b3");
    EXPECT_EQ(*pool.GetObject('a'), "a2");
    EXPECT_EQ(*pool.GetObject('a'), "a1");
    EXPECT_EQ(*pool.GetObject('a'), "a4");
}

TEST_F(Collections, AWeightedListPicksInProportionAfterAnyEdit) {
    WeightedList<char> list;
    EXPECT_EQ(list.GetRandom(), '\0');
    list.Add('x', 50);
    list.Add('a');
    list.Add('z', 9);
    list.Insert(2, 'n', -4);
    list.Remove('x');
    // The list is a, n, z by now; the assignment puts b in z's place.
    list[2] = 'b';
    list.SetWeight('b', 3);

    EXPECT_EQ(std::string(list.begin(), list.end()), "anb");
    EXPECT_EQ(list.GetWeight('a'), 1);
    EXPECT_THROW(list.RemoveAt(3), std::out_of_range);
    EXPECT_THROW(list.Insert(-1, 'q'), std::out_of_range);

    std::string copy = "...";
    list.CopyTo(copy, 1);
    EXPECT_EQ(copy, ".an");

    std::map<char, int> picks;
    for (int i = 0; i < 4000; ++i) {
        ++picks[list.GetRandom()];
    }
    // The negative weight of n counts as none, so b has 3 of 1 + 3 and is due 4000 * 3 / 4 = 3000
    // picks.
    EXPECT_NEAR(picks['b'], 3000, 120);
    EXPECT_EQ(picks['n'], 0);
}

TEST_F(Collections, AnUntypedCallerEditsAWeightedListOnlyWithItsElementType) {
    WeightedList<int> list;
    list.Add(7, 5);
    UntypedWeightedList untyped(list);

    // Add returns the new count, not the index.
    EXPECT_EQ(untyped.Add(8), 2);
    untyped.Insert(0, untyped.Get(1));
    untyped.Set(1, 9);
    // From 8, 9, 8 the first 8 goes, which leaves 9, 8. The 9 took over the weight 5 of the 7 it
    // replaced.
    untyped.Remove(8);
    EXPECT_EQ(untyped.IndexOf(8), 1);
    EXPECT_EQ(list.GetWeight(9), 5);

    std::vector<int> numbers(3);
    untyped.CopyTo(std::span(numbers), 1);
    EXPECT_THAT(numbers, ElementsAre(0, 9, 8));

    std::vector<Int2> cells(3);
    EXPECT_THAT([&] { untyped.Contains(1.5f); },
                ThrowsMessage<std::invalid_argument>(StrEq("Object float could not be converted to int")));
    EXPECT_THAT([&] { untyped.CopyTo(std::span(cells), 0); },
                ThrowsMessage<std::invalid_argument>(StrEq("Array Int2[] could not be converted to int[]")));
}

} // namespace
} // namespace varelon
