#pragma once

#include "platform/library/handle.h"

namespace varelon {

/// A plain object that a container makes and owns. It may own callbacks, sequences and tasks.
class Service : public Owner {
public:
    /// Runs once, when the service is built and bound, and before any other constructor is given it.
    virtual void Init() {}

    /// Runs as the container closes, while every collaborator still exists. A destructor must not use them.
    virtual void Dispose() {}
};

} // namespace varelon
