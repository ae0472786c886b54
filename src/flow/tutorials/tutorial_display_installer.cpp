/*
 * Adds one tutorial display to the host node and binds it in the scene's services, then binds an
 * adapter through which others can ask whether a dialog or a tutorial is in the way. The adapter
 * keeps only a reference, so the display must outlive it.
 */
#include "flow/tutorials/tutorial_display_installer.h"

#include "battle/boosters/player_bonus_loader.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "ui/dialogs/dialog_display.h"
#include "ui/tutorials/tutorial_display.h"

namespace varelon {
namespace {

/// What the booster bar asks of the tutorials and dialogs before it lets a booster start.
class StoryDisplayState final : public IStoryDisplayState {
public:
    explicit StoryDisplayState(TutorialDisplay& tutorials) : tutorials(tutorials) {}

    bool IsDialogShowing() const override {
        // Asked afresh on each call; having no dialog display counts as no dialog showing.
        const DialogDisplay* dialogs = tutorials.GetDialogDisplay();
        return dialogs && dialogs->IsActive();
    }

    bool HasActiveTutorial() const override {
        return tutorials.HasActiveTutorial();
    }

private:
    TutorialDisplay& tutorials;
};

} // namespace

TutorialDisplay& TutorialDisplayInstaller::Install(Scene& scene) const {
    Container& services = scene.Services();
    auto& tutorialDisplay = host.Add<TutorialDisplay>();
    services.BindInstance(tutorialDisplay).As<IGridInputGate, ITutorialDisplay>();
    services.Bind<StoryDisplayState>().As<IStoryDisplayState>();
    return tutorialDisplay;
}

} // namespace varelon
