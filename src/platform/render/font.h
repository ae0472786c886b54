#pragma once

#include <string>
#include <string_view>

namespace varelon {

/// A packed font by its name, read on first use. An empty one stands for the default font.
/// A name that was not packed is logged once as an error, and the default font is used for it.
class FontRef {
public:
    using MappedByName = void;

    static constexpr std::string_view kDefaultName = "quicksand-bold";

    FontRef() = default;
    explicit FontRef(std::string name) : name(std::move(name)) {}

    const std::string& Name() const {
        return name;
    }

    explicit operator bool() const {
        return !name.empty();
    }

    /// Forgets the glyph pictures made so far; those still shown are made again.
    void ClearGlyphs() const;

    friend bool operator==(const FontRef&, const FontRef&) = default;

private:
    std::string name;
};

} // namespace varelon
