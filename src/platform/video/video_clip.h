#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace varelon {

/// A packed video clip, by name. It is cheap to copy, and reads the file's header when first asked about it.
/// A missing or damaged clip has no length and no tracks; the VideoPlayer that tries it says why.
class VideoClipRef {
public:
    using MappedByName = void;

    VideoClipRef() = default;
    explicit VideoClipRef(std::string name) : name(std::move(name)) {}

    const std::string& Name() const {
        return name;
    }

    explicit operator bool() const {
        return !name.empty();
    }

    /// In seconds.
    float Length() const;

    /// The three-letter language code of each audio track; "und" where the track names none.
    const std::vector<std::string>& AudioLanguages() const;

    std::filesystem::path File() const;

    friend bool operator==(const VideoClipRef&, const VideoClipRef&) = default;

private:
    std::string name;
};

} // namespace varelon
