#pragma once

#include "backend/services/cloud_api_service_base.h"

#include <string>
#include <utility>

namespace varelon {

/// The base of the services whose calls put the login token in first, without waiting for the database.
/// The call itself signs a call that requires authentication again, and its token replaces this one.
class AreaAPIServiceBase : public CloudAPIServiceBase {
public:
    using CloudAPIServiceBase::CloudAPIServiceBase;

protected:
    template <class T>
    Task<Result<T>> CallWithToken(std::string messageName, CallArguments data = {}, bool requireAuth = true) {
        CallArguments signedData = co_await AppendToken(std::move(data));
        co_return co_await Call<T>(std::move(messageName), std::move(signedData), requireAuth);
    }
};

} // namespace varelon
