#include "platform/widgets/layout/layout_controller.h"

#include "platform/widgets/layout/layout_system.h"

namespace varelon {

void LayOutNow() {
    Engine::Current().System<LayoutSystem>().Layout();
}

void LayoutController::OnAttach() {
    rect = &UiRect::Of(GetNode());
    Engine::Current().System<LayoutSystem>().Add(*this);
}

} // namespace varelon
