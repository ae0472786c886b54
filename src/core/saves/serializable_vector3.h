#pragma once

#include "platform/library/geometry.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace varelon {

/// A vector that is stored under "x", "y" and "z". Save it as `ToJson(vector)`.
struct SerializableVector3 {
    SerializableVector3() = default;
    SerializableVector3(float x, float y, float z) : x(x), y(y), z(z) {}
    SerializableVector3(Vec3 vector) : x(vector.x), y(vector.y), z(vector.z) {}

    /// "(1.00,2.50,0.00)"
    std::string ToString() const;

    float x = 0;
    float y = 0;
    float z = 0;
};

BOOST_DESCRIBE_STRUCT(SerializableVector3, (), (x, y, z))

/// Zero for a missing vector.
Vec3 ToVec3(const std::optional<SerializableVector3>& vector);

} // namespace varelon
