/*
 * Keeps one registered component per concrete class in a map that lasts for the run: creation
 * claims the slot or destroys the node, and destruction gives it back.
 */
#include "core/components/unique_and_persistent.h"

#include "platform/engine/node.h"
#include "platform/library/run_state.h"

#include <map>

namespace varelon {
namespace {

struct Instances : std::map<std::type_index, Handle<UniqueAndPersistent>> {};

} // namespace

UniqueAndPersistent* UniqueAndPersistent::GetObject() const {
    return Registered(typeid(*this)).Get();
}

void UniqueAndPersistent::OnCreate() {
    if (Exists()) return GetNode().Destroy();

    Registered(typeid(*this)) = *this;
    GetNode().SurviveSceneLoads();
}

void UniqueAndPersistent::OnDestroy() {
    // A duplicate that OnCreate turned away must not clear the slot of the one that holds it.
    if (GetObject() == this) Registered(typeid(*this)) = nullptr;
}

Handle<UniqueAndPersistent>& UniqueAndPersistent::Registered(std::type_index type) {
    return RunState<Instances>()[type];
}

} // namespace varelon
