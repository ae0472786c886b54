#pragma once

#include "backend/services/db_service.h"

#include <string>
#include <utility>
#include <vector>

namespace varelon {

/// Keeps what the handlers write, and writes nothing anywhere.
class FakeDBService final : public IDBService {
public:
    struct Push {
        TypeId record;
        Json value;
    };

    static Task<> Done() {
        TaskSource<> source;
        source.SetResult();
        return source.GetTask();
    }

    void InitializeDatabase(const std::string& /*uid*/) override {}

    Task<> RefreshAll() override {
        return Done();
    }

    /// The last record of that type that was written; null when there was none.
    template <class T>
    Json LastPush() const {
        for (auto push = pushes.rbegin(); push != pushes.rend(); ++push) {
            if (push->record == TypeId::Of<T>()) return push->value;
        }
        return Json();
    }

    std::vector<Push> pushes;
    std::vector<TypeId> refreshes;

protected:
    Task<> RefreshRecord(TypeId record) override {
        refreshes.push_back(record);
        return Done();
    }

    Task<> PushRecord(TypeId record, Json value) override {
        pushes.push_back({record, std::move(value)});
        return Done();
    }
};

} // namespace varelon
