#pragma once

#include "platform/engine/component.h"

#include <typeindex>

namespace varelon {

/// The base of a component of which the run has one. The first of each class survives scene loads; a later
/// one destroys its whole node.
class UniqueAndPersistent : public Component {
public:
    /// Null when there is none.
    template <std::derived_from<UniqueAndPersistent> T>
    static T* GetUniqueSingleton() {
        return static_cast<T*>(Registered(typeid(T)).Get());
    }

    /// The one of this component's class, which may be another than this; or null.
    UniqueAndPersistent* GetObject() const;

    bool Exists() const {
        return GetObject() != nullptr;
    }

protected:
    // An override must call these.
    void OnCreate() override;
    void OnDestroy() override;

private:
    static Handle<UniqueAndPersistent>& Registered(std::type_index type);
};

} // namespace varelon
