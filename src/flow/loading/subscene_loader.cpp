/*
 * Loads the listed scenes additively and waits for the tasks in list order, finishing once the
 * last is done; an empty list starts nothing.
 */
#include "flow/loading/subscene_loader.h"

#include "platform/engine/scene_manager.h"

namespace varelon {

void SubsceneLoader::Start() {
    if (!sceneNames.empty()) StartSequence(LoadAll());
}

Sequence SubsceneLoader::LoadAll() {
    std::vector<Task<>> loads;
    for (const std::string& name : sceneNames) {
        loads.push_back(SceneManager::Current().Load(name, LoadMode::Additive));
    }
    for (const Task<>& load : loads) {
        co_await load;
    }
}

} // namespace varelon
