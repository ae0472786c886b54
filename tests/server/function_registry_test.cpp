/*
 * Checks that a registered function is found with its options, that an unknown name gives null,
 * and that a name cannot be taken twice.
 */
#include "server/function_registry.h"

#include <gtest/gtest.h>

namespace varelon::server {
namespace {

TEST(FunctionRegistry, ANameIsRegisteredOnce) {
    FunctionRegistry registry;
    registry.Add("Utility-GetTime", [](CallContext&) { return Json(1); }, {.requiresSignIn = false});

    ASSERT_NE(registry.Find("Utility-GetTime"), nullptr);
    EXPECT_FALSE(registry.Find("Utility-GetTime")->options.requiresSignIn);
    EXPECT_EQ(registry.Find("Utility-Nothing"), nullptr);
    // The options differ from the first registration's, and the name alone is enough to refuse it.
    EXPECT_THROW(registry.Add("Utility-GetTime", [](CallContext&) { return Json(); }), std::logic_error);
}

} // namespace
} // namespace varelon::server
