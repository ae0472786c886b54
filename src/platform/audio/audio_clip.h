#pragma once

#include <string>

namespace varelon {

/// A packed sound or tune, by name: "sounds/tap", "music/map". It holds no samples, so it is cheap to copy.
class AudioClipRef {
public:
    using MappedByName = void;

    AudioClipRef() = default;
    explicit AudioClipRef(std::string name) : name(std::move(name)) {}

    const std::string& Name() const {
        return name;
    }

    explicit operator bool() const {
        return !name.empty();
    }

    /// In seconds, without decoding. 0 for no clip, and for one that was not packed, which is logged once.
    float Length() const;

    /// Has a short sound decoded now, so that its first play is not late.
    void Preload() const;

    friend bool operator==(const AudioClipRef&, const AudioClipRef&) = default;

private:
    std::string name;
};

} // namespace varelon
