/*
 * Checks the life of nodes and components, then searches, placement and the loading of scenes and
 * templates. Probes note their callbacks under the name of their node, and tests compare these
 * notes in order; reading them empties the journal. Creation and enabling happen as soon as a node
 * becomes active, starting waits for a step, and Destroy takes effect at the end of the frame.
 */
#include "platform/engine/probe.h"

namespace varelon {
namespace {

using Nodes = ProbeTest;

MATCHER_P2(IsAt, x, y, "") {
    return glm::distance(Vec2(arg), Vec2(x, y)) < 1e-3f;
}

TEST_F(Nodes, AnInactiveNodeWaitsToBeCreatedAndStartsOnce) {
    Node& parent = RunLong().Root().AddChild("a", [&](Node& node) {
        node.Add<Probe>(journal);
        node.AddChild("b").Add<Probe>(journal);
        // Switched off within the builder, so the probes are added but not yet created.
        node.SetActive(false);
    });
    Step();
    EXPECT_THAT(Notes(), IsEmpty());

    parent.SetActive(true);
    EXPECT_THAT(Notes(), ElementsAre("a created", "b created", "a enabled", "b enabled"));

    // Disabled before its first step, this probe misses its start and gets it once it is enabled
    // again.
    parent.Get<Probe>()->SetEnabled(false);
    Step();
    EXPECT_THAT(Notes(), ElementsAre("a disabled", "b start"));

    parent.SetActive(false);
    parent.SetActive(true);
    parent.Get<Probe>()->SetEnabled(true);
    Step();
    EXPECT_THAT(Notes(), ElementsAre("b disabled", "b enabled", "a enabled", "a start"));
}

TEST_F(Nodes, DestructionWaitsForTheEndOfTheFrameAndHappensOnce) {
    Probe& parent = AddProbe("a");
    Probe& child = parent.GetNode().AddChild("b").Add<Probe>(journal);
    Probe& stranger = AddProbe("c");
    Node& rescued = parent.GetNode().AddChild("rescued");
    const Handle handle(child);
    Step();
    Notes();

    // Runs while a is being destroyed. The stranger joins the same round, the second Destroy of a
    // has no effect, and rescued leaves the dying parent in time to live on under the root.
    parent.on["destroyed"] = [&] {
        stranger.GetNode().Destroy();
        parent.GetNode().Destroy();
        rescued.SetParent(RunLong().Root());
    };
    child.Remove();
    child.GetNode().Destroy();
    parent.GetNode().Destroy();
    child.GetNode().Destroy();
    EXPECT_TRUE(handle);

    Step();
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->SetEnabled(true), std::logic_error);
    EXPECT_THAT(Notes(), ElementsAre("b disabled", "b destroyed", "a disabled", "a destroyed", "c disabled",
                                     "c destroyed"));
    EXPECT_EQ(RunLong().Root().Children().size(), 1u);
    EXPECT_TRUE(rescued.IsActiveInScene());
}

TEST_F(Nodes, WhatIsMovedUnderADestroyedNodeIsDestroyedInItsTurn) {
    Node& pool = AddNode("pool");
    Probe& user = AddProbe("user");
    const Handle borrowed(AddProbe("borrowed").GetNode());
    Step();
    Notes();

    // By now pool is due for destruction too, so borrowed joins a dying node and has to go with
    // it.
    user.on["destroyed"] = [&] { borrowed->SetParent(pool); };
    pool.Destroy();
    user.GetNode().Destroy();
    Step(2);

    EXPECT_FALSE(borrowed);
    EXPECT_THAT(Notes(),
                ElementsAre("user disabled", "user destroyed", "borrowed disabled", "borrowed destroyed"));
}

TEST_F(Nodes, ANodeCannotEscapeFromItsOwnOnDestroy) {
    Node& pool = AddNode("pool");
    Probe& pooled = AddNode().AddChild("pooled").Add<Probe>(journal);
    // Unlike a child that leaves in time, a node whose own OnDestroy is running cannot move away.
    pooled.on["destroyed"] = [&] { pooled.GetNode().SetParent(pool); };

    pooled.GetNode().Parent()->Destroy();
    Step();
    EXPECT_THAT(pool.Children(), IsEmpty());
}

TEST_F(Nodes, SearchesGoDepthFirstAndSkipWhatIsInactiveUnlessAsked) {
    Node& top = AddNode("top");
    Node& hidden = top.AddChild("Hearts").AddChild("Row").AddChild("Close");
    Node& shown = top.AddChild("Shop").AddChild("Close");
    Probe& hiddenProbe = hidden.Add<Probe>(journal);
    Probe& shownProbe = shown.Add<Probe>(journal);
    top.Find("Hearts")->SetActive(false);

    // Hearts comes first, so its Close is found although inactive: a search by name includes
    // inactive nodes by default, while Scenes().Find skips them.
    EXPECT_EQ(top.Find("Close"), &hidden);
    EXPECT_EQ(top.Find("Close", Search::ActiveOnly), &shown);
    // A path part may lie deeper than a direct child, as Row sits in between. The search stays
    // below Shop, though, so Shop/Row finds nothing.
    EXPECT_EQ(top.Find("Hearts/Close"), &hidden);
    EXPECT_EQ(top.Find("Shop/Row"), nullptr);
    EXPECT_EQ(engine->Scenes().Find<Probe>(), &shownProbe);

    shown.Parent()->SetSiblingIndex(0);
    EXPECT_THAT(top.GetAllInChildren<Probe>(Search::IncludeInactive), ElementsAre(&shownProbe, &hiddenProbe));
    EXPECT_THROW(top.SetParent(shown), std::logic_error);
}

TEST_F(Nodes, PlacementFollowsTheAncestorsAndSurvivesAMove) {
    Node& arm = AddNode();
    Node& hand = arm.AddChild("hand");
    hand.SetAnchor({1, 0});
    hand.SetPosition(Vec2(2, 0));
    EXPECT_THAT(hand.WorldPosition(), IsAt(3, 0));

    arm.SetPosition(Vec2(10, 10));
    arm.SetRotation(90);
    arm.SetScale(2);
    // The hand lies at 1 + 2 = 3 along the arm. Scale 2 makes that 6, and the turn by 90 degrees
    // points it along y: (10, 10 + 6).
    EXPECT_THAT(hand.WorldPosition(), IsAt(10, 16));

    hand.SetWorldPosition(Vec2(6, 12));
    // Backwards, (6, 12) is (-4, 2) from the arm, (2, 4) turned back, (1, 2) halved, and (0, 2)
    // less the anchor's 1.
    EXPECT_THAT(hand.Position(), IsAt(0, 2));

    hand.SetParent(RunLong().Root(), Node::Keep::WorldPlacement);
    // Rotation and scale are kept as well: (1, 1) doubles to (2, 2), turns to (-2, 2) and lands at
    // (4, 14).
    EXPECT_THAT(hand.ToWorld().MapPoint({1, 1}), IsAt(4, 14));
}

class Scenes : public ProbeTest {
public:
    struct Score final : Service {
        int points = 0;
    };

    struct Display final : Component {
        explicit Display(Score& score) : score(score) {}

        void OnDestroy() override {
            // Writes to a service during destruction, so a scene has to end its components before
            // its services.
            ++score.points;
        }

        Score& score;
    };

    Scenes() {
        for (const char* name : {"map", "board"}) {
            // Runs at a later load, after the loop is over. The captured name points to a string
            // literal, so the copy stays valid.
            SceneManager::Current().Define(name, [this, name](Scene& scene) {
                scene.Services().Bind<Score>();
                scene.BindComponent<Display>().Eager();
                scene.Root().AddChild(name).Add<Probe>(journal);
            });
        }
    }

    SceneManager& manager = SceneManager::Current();
};

TEST_F(Scenes, ALoadIsReportedAfterEnablingAndBeforeStarting) {
    manager.Load(0);
    Step(2);
    const Handle score(manager.Active().Services().Resolve<Score>());
    Notes();

    manager.Load("board").Then(owner, [&] { Note("loaded"); });
    // A load waits for the next step, so the old scene is still active here.
    EXPECT_EQ(manager.Active().Name(), "map");
    Step(2);

    EXPECT_THAT(Notes(), ElementsAre("map disabled", "map destroyed", "board created", "board enabled",
                                     "loaded", "board start"));
    EXPECT_FALSE(score);
    EXPECT_EQ(manager.Active().Index(), 1);
}

TEST_F(Scenes, AnAdditiveLoadJoinsAndASingleOneLeavesOnlyTheSurvivors) {
    manager.Load("map");
    manager.Load("board", LoadMode::Additive);
    Step();
    EXPECT_EQ(manager.Active().Name(), "map");
    EXPECT_EQ(manager.FindAll<Display>().size(), 2u);

    const Handle survivor(*manager.FindNode("board"));
    survivor->SurviveSceneLoads();
    manager.Load("map");
    Step();
    // The survivor is just the node with the probe. The Display of board goes with its scene,
    // which leaves that of the new map.
    EXPECT_EQ(manager.FindAll<Display>().size(), 1u);
    EXPECT_TRUE(survivor && survivor->IsActiveInScene());
}

TEST_F(Scenes, AnUnknownSceneFaultsTheLoadAndChangesNothing) {
    manager.Load("map");
    const auto load = manager.Load("moon");
    Step();
    EXPECT_THAT(MessageOf(load.Fault()), HasSubstr("moon"));
    EXPECT_EQ(manager.Active().Name(), "map");
}

TEST_F(Scenes, ATemplateIsServedByTheSceneThatItJoins) {
    Templates::Register("Display", [&](Node& node) {
        node.Add<Probe>(journal);
        node.Add<Display>();
    });
    manager.Load("board");
    Step(2);
    Notes();

    Scene& board = manager.Active();
    // The callback renames the node before it is created, so the first notes already say copy.
    Node& copy = TemplateRef("Display").Instantiate(board.Root(), [](Node& node) { node.SetName("copy"); });
    EXPECT_EQ(&copy.Require<Display>().score, &board.Services().Resolve<Score>());
    EXPECT_THAT(Notes(), ElementsAre("copy created", "copy enabled"));

    // This root has no Score to give. The half-built copy is gone after a step, and its probe,
    // though added before the failure, notes nothing.
    EXPECT_THROW(TemplateRef("Display").Instantiate(RunLong().Root()), BindingError);
    Step();
    EXPECT_THAT(RunLong().Root().Children(), IsEmpty());
    EXPECT_THAT(Notes(), ElementsAre("copy start"));
}

} // namespace
} // namespace varelon
