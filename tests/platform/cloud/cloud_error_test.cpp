/*
 * Checks that cloud error codes turn into their names and back again.
 */
#include "platform/cloud/cloud_error.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

TEST(CloudErrors, CodesTravelByTheirNames) {
    for (const auto code : {CloudErrorCode::InvalidArgument, CloudErrorCode::PermissionDenied,
                            CloudErrorCode::NotFound, CloudErrorCode::Unauthenticated}) {
        EXPECT_EQ(CloudErrorCodeFromName(CloudErrorCodeName(code)), code);
    }
    EXPECT_EQ(CloudErrorCodeName(CloudErrorCode::InvalidArgument), "invalid-argument");
    // A name that no code has must give Unknown, so that an unexpected reply can still be
    // reported.
    EXPECT_EQ(CloudErrorCodeFromName("no-such-code"), CloudErrorCode::Unknown);
}

} // namespace
} // namespace varelon
