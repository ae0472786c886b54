/*
 * Opens and closes the profile panels by firing an Animator trigger, then reports the change at
 * once, without waiting for the animation; without an Animator it only reports.
 */
#include "ui/profile/profile_panels.h"

#include "platform/engine/animation/animator.h"

#include <stdexcept>
#include <string>

namespace varelon {

void ProfilePanelBase::Present() {
    if (auto* animator = GetNode().Get<Animator>()) animator->SetTrigger("Present");
    ReportPresented();
}

void ProfilePanelBase::Dismiss() {
    if (auto* animator = GetNode().Get<Animator>()) animator->SetTrigger("Dismiss");
    ReportDismissed();
}

void PictureChoice_Entry::SetEntryData(const Handle<Node>& /*choice*/) {
    throw std::logic_error(std::string(kNotImplemented));
}

} // namespace varelon
