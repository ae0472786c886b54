#pragma once

#include <string_view>

namespace varelon {

class DialogDisplay;
class Scene;

/// The story cast, one face a template: "DialogActor-pibbo-happy" and so on.
inline constexpr std::string_view kDialogActorTemplatePrefix = "DialogActor-";

/// Gives a game scene its story dialogs, in their look: a dimmer, an episode title on a ribbon, the cast
/// sliding in from the sides with speech bubbles, a tap anywhere to go on and a skip button. Call it before
/// the tutorial display, which plays its dialogs through it.
DialogDisplay& AddDialogDisplay(Scene& scene);

/// The cast's templates.
void RegisterDialogTemplates();

} // namespace varelon
