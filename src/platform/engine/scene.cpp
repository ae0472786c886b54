#include "platform/engine/scene.h"

#include "platform/library/scope_exit.h"

namespace varelon {

Scene::Scene(std::string name, int index, Container* parentContext)
    : index(index), services(name, parentContext), root(*this, nullptr, name) {}

void Scene::Build(const Builder& build) {
    // Even a scene that failed half-way comes to life, so that what it has can report the error.
    const ScopeExit wake([this] { root.FinishBuilding(); });
    build(*this);
    services.CreateEager();
}

} // namespace varelon
