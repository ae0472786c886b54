/*
 * Reads the age flag only in Start, so a later change of the answer does not reach the node; by
 * default a child sees it hidden.
 */
#include "ui/components/age_restricted_object.h"

#include "backend/caches/record_handlers.h"
#include "platform/engine/node.h"

namespace varelon {

AgeRestrictedObject::AgeRestrictedObject(IMetadataHandler& metadataHandler)
    : metadataHandler(metadataHandler) {}

void AgeRestrictedObject::Start() {
    GetNode().SetActive(metadataHandler.GetPrivacyPreferences().ageRestricted ? stateWhenChild
                                                                              : stateWhenAdult);
}

} // namespace varelon
