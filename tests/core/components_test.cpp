/*
 * Checks two small components in a running engine: one that lets a single instance per class
 * survive scene loads, and one that shows its node once.
 */
#include "core/components/show_once.h"
#include "core/components/version_debug.h"
#include "support/engine_test.h"

namespace varelon {
namespace {

using SmallComponents = EngineTest;

struct Jukebox : UniqueAndPersistent {};

TEST_F(SmallComponents, OnlyTheFirstUniqueComponentOfAClassLivesOn) {
    std::vector<Handle<Jukebox>> made;
    // This runs at each load, so the second load makes a second Jukebox beside the surviving one.
    engine->Scenes().Define("Map", [&](Scene& scene) {
        made.emplace_back(scene.Root().AddChild("Music").Add<Jukebox>());
        scene.Root().AddChild("Cheats").Add<VersionDebug>();
    });
    for (int load = 0; load < 2; ++load) {
        engine->Scenes().Load("Map");
        Step(3);
    }

    ASSERT_TRUE(made.at(0));
    EXPECT_FALSE(made.at(1));
    EXPECT_EQ(UniqueAndPersistent::GetUniqueSingleton<Jukebox>(), made[0].Get());
    EXPECT_EQ(engine->Scenes().FindNode("Cheats"), nullptr);
}

TEST_F(SmallComponents, WhatIsShownOnceStaysHiddenWhenItsParentReturns) {
    Node& parent = AddNode();
    Node& child = parent.AddChild("Hint");
    child.Add<ShowOnce>();
    // Adding the component counted as the one showing, so turning the parent off and on must not
    // bring the child back.
    parent.SetActive(false);
    parent.SetActive(true);

    EXPECT_FALSE(child.IsActiveInScene());
}

} // namespace
} // namespace varelon
