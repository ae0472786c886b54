#pragma once

#include "backend/services/cloud_api_service_base.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace varelon {

/// Answers server functions from a table, and keeps every call it was asked to make.
class FakeFunctionCaller final : public IFunctionCaller {
public:
    struct Call {
        std::string name;
        CallArguments data;
        bool requireAuth = false;
    };

    Task<Json> CallFunction(std::string messageName, CallArguments data, bool requireAuth) override {
        calls.push_back({messageName, std::move(data), requireAuth});
        TaskSource<Json> source;
        const auto reply = replies.find(messageName);
        const bool fails = failing.contains(messageName);
        const Json answer = reply == replies.end() ? Json(Json::Object()) : reply->second;
        held.push_back([source, fails, answer, messageName] {
            if (fails) {
                source.SetFault(std::make_exception_ptr(std::runtime_error(messageName + " failed")));
            } else {
                source.SetResult(answer);
            }
        });
        if (!hold) AnswerHeld();
        return source.GetTask();
    }

    Task<std::string> LoginToken() override {
        return TaskFromResult(std::string("token"));
    }

    /// The arguments of the last call, without "auth", as JSON text.
    std::string LastArguments() const {
        CallArguments data = calls.back().data;
        data.Remove("auth");
        return Json(data).ToString();
    }

    /// Answers the calls that were held back, in order.
    void AnswerHeld() {
        for (const auto& answer : std::exchange(held, {})) {
            answer();
        }
    }

    int CallsTo(std::string_view name) const {
        return static_cast<int>(std::ranges::count(calls, name, &Call::name));
    }

    /// While set, calls wait for AnswerHeld.
    bool hold = false;
    std::map<std::string, Json> replies;
    std::set<std::string> failing;
    std::vector<Call> calls;
    std::vector<std::function<void()>> held;
};

} // namespace varelon
