#pragma once

#include "backend/caches/data_handler.h"
#include "backend/results/remote_data.h"
#include "backend/services/db_service.h"
#include "core/messages/message_catalogue.h"
#include "core/messages/message_center.h"
#include "platform/di/service.h"
#include "platform/library/log.h"
#include "platform/library/type_id.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace varelon {

/// The local copy of one record type, kept in step with the database through the bus. Every record handler is
/// one: it hears its record's id, tells its listeners of a change at the next even tick (at most every two
/// seconds), empties itself on ClearDBCache, and writes whole records back.
///
/// `Interface` is the handler's own interface, which derives from IDataHandler<T>.
template <class T, class Interface = IDataHandler<T>>
class CacheHandler : public Service, public Interface {
public:
    CacheHandler(IDBService& dBService, MessageID messageID) : dBService(dBService) {
        MessageCenter::AddListener(messageID, *this, [this](const T& record) { DataUpdated(record); });
        MessageCenter::AddListener<MessageID::Tick>(*this, &CacheHandler::DispatchChanges);
        MessageCenter::AddListener<MessageID::ClearDBCache>(*this, &CacheHandler::ClearCachedData);
    }

    bool HasValidData() const {
        return dataContainer.valid();
    }

    T GetData() const override {
        return dataContainer.valid() ? *dataContainer.data : T();
    }

    void RegisterListener(Handle<IDataListener<T>> listener) override {
        if (!listener || Contains(listener)) return;

        listeners.push_back(listener);
        listener->DataUpdated(GetData());
    }

    void UnregisterListener(Handle<IDataListener<T>> listener) override {
        std::erase_if(listeners, [&](const auto& known) { return !known || known == listener; });
    }

    /// A new value from the database, or a change that stays local: it is stored, and the listeners hear of
    /// it at the next even tick.
    virtual void DataUpdated(T record) {
        dataContainer.SetData(std::move(record));
        dirty = true;
    }

    /// Stores the record and writes it whole to the database. The listeners hear of it from the database's
    /// echo, or at once after SendDataUpdatedMessage.
    void SubmitData(T record) {
        Log::CatchAll("[CacheHandler] SubmitData", [&] {
            dataContainer.SetData(std::move(record));
            dBService.Push(*dataContainer.data).Then(*this, [](const Task<>& push) {
                // The local copy keeps the change; the next write or the database's echo settles it.
                if (const std::exception_ptr fault = push.Fault()) {
                    Log::Warning("[CacheHandler] A {} was not written: {}", TypeName<T>(), MessageOf(fault));
                }
            });
        });
    }

    void SendDataUpdatedMessage() {
        dirty = true;
    }

    void DispatchImmediate() {
        const T record = GetData();
        // A copy: a listener may register or unregister others, which then count from the next call.
        const std::vector<Handle<IDataListener<T>>> called = listeners;
        for (const auto& listener : called) {
            if (IDataListener<T>* live = listener.Get()) live->DataUpdated(record);
        }
    }

    /// On every Tick; the odd ones are skipped.
    void DispatchChanges(int tickCount) {
        if (tickCount % 2 != 0 || !dirty.exchange(false)) return;
        DispatchImmediate();
    }

    /// On ClearDBCache: the listeners hear the zero record at once.
    void ClearCachedData(bool /*cleared*/) {
        dataContainer.ClearData();
        DispatchImmediate();
    }

protected:
    /// The handler's own record, which its operations change in place. It is the zero record, now stored,
    /// when none has arrived.
    T& Record() {
        if (!dataContainer.valid()) dataContainer.SetData(T());
        return *dataContainer.data;
    }

    IDBService& dBService;
    RemoteData<T> dataContainer;
    std::vector<Handle<IDataListener<T>>> listeners;
    /// Also set from other threads by the friend list.
    std::atomic<bool> dirty = false;

private:
    bool Contains(const Handle<IDataListener<T>>& listener) const {
        return std::ranges::find(listeners, listener) != listeners.end();
    }
};

} // namespace varelon
