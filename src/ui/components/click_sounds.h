#pragma once

#include "content/audio/sound_group.h"
#include "platform/engine/component.h"
#include "platform/library/handle.h"
#include "platform/widgets/pointer/pointer_handlers.h"

#include <string>

namespace varelon {

class Selectable;

/// A click on its control sounds a yes, or a no while the control does not answer.
class ButtonSounds final : public Component, public IClickHandler {
public:
    void OnClick(const Pointer& pointer) override;

    SoundGroup positiveClick{"c6741e38b8569450b8266cc156aa23a5"};
    SoundGroup negativeClick{"03c28c99a11194e4abb541cf08dbe9e6"};

private:
    void OnCreate() override;

    Handle<Selectable> _selectable;
};

/// A click on its node sounds, unless the node's control does not answer.
class MenuClickSound final : public Component, public IClickHandler {
public:
    void OnClick(const Pointer& pointer) override;

    std::string clickSound = "c24ec84fafb53415585db887c0a7cc90";
};

} // namespace varelon
