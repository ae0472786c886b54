/*
 * Turns a stored vector into display text and into the engine's Vec3, where an empty optional
 * becomes zero.
 */
#include "core/saves/serializable_vector3.h"

#include "platform/library/text/format.h"

namespace varelon {

std::string SerializableVector3::ToString() const {
    return Format("({0:0.00},{1:0.00},{2:0.00})", x, y, z);
}

Vec3 ToVec3(const std::optional<SerializableVector3>& vector) {
    return vector ? Vec3(vector->x, vector->y, vector->z) : Vec3{};
}

} // namespace varelon
