/*
 * Applies the same random additions, overwrites and removals to the map and to a plain vector of
 * pairs, and compares both in order after each step.
 */
#include "platform/library/ordered_map.h"
#include "platform/library/random.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

TEST(OrderedMap, AgreesWithAPlainListAsItGrowsAndShrinks) {
    OrderedMap<int, int> map;
    std::vector<std::pair<int, int>> list;
    Random random(7);

    for (int step = 0; step < 2000; ++step) {
        const int key = random.Next(30);
        const auto known = std::ranges::find(list, key, &std::pair<int, int>::first);
        // Phases of 200 steps alternate: while growing, 2 of 20 draws remove, while shrinking, 19
        // of 20.
        const bool shrinking = step / 200 % 2 == 1;

        if (random.Next(20) < (shrinking ? 19 : 2)) {
            ASSERT_EQ(map.Remove(key), known != list.end());
            if (known != list.end()) list.erase(known);
        } else if (known != list.end()) {
            ASSERT_FALSE(map.Add(key, -1));
            // An overwritten key keeps its place; the inner assignment updates the list with the
            // same value.
            map.Set(key, known->second = step);
        } else {
            map[key] = step;
            list.emplace_back(key, step);
        }
        ASSERT_TRUE(std::ranges::equal(map, list)) << step;
    }
}

} // namespace
} // namespace varelon
