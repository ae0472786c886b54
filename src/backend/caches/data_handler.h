#pragma once

#include "platform/library/handle.h"

namespace varelon {

/// Hears the whole current value of one record type whenever it changes.
template <class T>
class IDataListener {
public:
    virtual ~IDataListener() = default;

    virtual void DataUpdated(T record) = 0;
};

/// Read access to the local copy of one record type.
template <class T>
class IDataHandler {
public:
    virtual ~IDataHandler() = default;

    /// A copy of the current record; the zero record while none has arrived.
    virtual T GetData() const = 0;
    /// Hears the current record at once, and then every change. A listener is an Owner, so it is dropped
    /// with its object: `handler.RegisterListener(*this)`. Registering it again changes nothing.
    virtual void RegisterListener(Handle<IDataListener<T>> listener) = 0;
    virtual void UnregisterListener(Handle<IDataListener<T>> listener) = 0;
};

} // namespace varelon
