#pragma once

#include "backend/services/cloud_api_service_base.h"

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
        if (failing.contains(messageName)) {
            source.SetFault(std::make_exception_ptr(std::runtime_error(messageName + " failed")));
        } else {
            source.SetResult(reply == replies.end() ? Json::Object() : reply->second);
        }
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

    std::map<std::string, Json> replies;
    std::set<std::string> failing;
    std::vector<Call> calls;
};

} // namespace varelon
