/*
 * Declares the server call that CloudAuthService makes through IAuthAPIService before it signs a
 * device in by token.
 */
#pragma once

#include "backend/auth/auth_service.h"
#include "backend/services/cloud_api_service_base.h"

namespace varelon {

class AuthAPIService final : public CloudAPIServiceBase, public IAuthAPIService {
public:
    using CloudAPIServiceBase::CloudAPIServiceBase;

    Task<Result<AuthToken>> CreateToken(std::string uid) override;
};

} // namespace varelon
