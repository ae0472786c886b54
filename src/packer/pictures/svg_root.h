#pragma once

#include <glm/vec2.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

/// The attributes of an SVG's root element. Every operation throws `PackError` for what it cannot use.
class SvgRoot {
public:
    /// Also refuses a picture that refers to another file, since a change there would go unnoticed.
    explicit SvgRoot(std::string_view svg);

    /// From `width` and `height`, or else from the `viewBox`.
    glm::dvec2 Size() const;

    /// The numbers of an attribute, which must be as many as those that stand in for an absent one.
    std::vector<double> Numbers(const std::string& attribute, std::vector<double> absent) const;

    /// One number above zero.
    double Positive(const std::string& attribute, double absent) const;

private:
    std::map<std::string, std::string> attributes;
};

} // namespace varelon
