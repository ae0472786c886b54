/*
 * Asks the server for a sign-in token, sending the given id as clientID.
 */
#include "backend/auth/auth_api_service.h"

namespace varelon {

Task<Result<AuthToken>> AuthAPIService::CreateToken(std::string uid) {
    return Call<AuthToken>("Auth-CreateToken", CallArguments{{"clientID", std::move(uid)}}, false);
}

} // namespace varelon
