/*
 * Logs a failed reply conversion for ConvertReply, which then rethrows the same exception.
 */
#include "backend/services/cloud_api_service_base.h"

#include "platform/library/log.h"

namespace varelon {

void CloudAPIServiceBase::LogConversionFailure(const std::exception& error) {
    Log::Error("[APIService] Exception Caught: {}", error.what());
}

} // namespace varelon
