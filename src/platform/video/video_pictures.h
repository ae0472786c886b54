#pragma once

#include "platform/engine/async/task.h"
#include "platform/render/textures/texture.h"
#include "platform/video/color_key.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace varelon {

class VideoDecoder;
struct VideoPicture;

/// Keeps a texture at the picture of a clip that a VideoPlayer asks for.
class VideoPictures final : public Owner {
public:
    /// After a failure, which is reported once, the texture stays as it is.
    VideoPictures(std::filesystem::path file, std::optional<ColorKey> key,
                  Callback<void(const std::string&)> onFailure);

    /// Decodes the first picture. Throws for a damaged clip.
    Task<> Open();

    /// Null until it is open.
    const std::shared_ptr<Texture>& GetTexture() const {
        return texture;
    }

    /// The first picture shows at once, and any other as soon as it is decoded.
    void MoveTo(double seconds);

private:
    using Picture = std::shared_ptr<VideoPicture>;

    bool IsBehind() const;
    Task<> CatchUpOnWorker();
    void CatchUpNow();
    void Show(VideoPicture picture);
    Task<> Fail(std::string reason);

    std::shared_ptr<VideoDecoder> decoder;
    Callback<void(const std::string&)> onFailure;
    std::shared_ptr<Texture> texture;
    Picture first;

    double wanted = 0;
    double shownUntil = 0;
    Task<> catchingUp;
};

} // namespace varelon
