/*
 * Shares an already loaded type dictionary with everything that resolves services from the scene
 * it is installed in.
 */
#pragma once

#include "content/databases/type_dictionary.h"
#include "platform/engine/scene.h"

#include <memory>

namespace varelon {

struct TypeDictionaryInstaller {
    void Install(Scene& scene) const {
        scene.Services().BindShared(typeDictionary);
    }

    std::shared_ptr<TypeDictionary> typeDictionary;
};

} // namespace varelon
