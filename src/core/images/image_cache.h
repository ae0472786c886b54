#pragma once

#include "platform/engine/async/task.h"
#include "platform/engine/component.h"
#include "platform/library/web/http.h"
#include "platform/render/sprite.h"

#include <filesystem>
#include <map>
#include <string>

namespace varelon {

/// What ImageCache needs of the backend.
class IImageServer {
public:
    virtual ~IImageServer() = default;

    /// Posts a form to the server function of that name. Over HTTP the body is form-encoded, whatever content
    /// type it is announced as.
    virtual Task<HttpResponse> PostForm(std::string function, FormFields fields, std::string contentType) = 0;
};

/// Turns the URL of a player's photo into a sprite. The backend fetches the picture; it is then kept as a
/// file for two days, and in memory until it is released. Only the URL's path tells pictures apart. It also
/// answers CacheImage and ReleaseImage.
class ImageCache final : public Component {
public:
    using SpriteCallback = Callback<void(const SpriteRef&)>;

    static constexpr float kCacheExpirationSeconds = 172'800;

    /// Without a server only the stored files are found.
    explicit ImageCache(IImageServer* server) : server(server) {}

    /// Calls back inside this call for a picture that is at hand, and again for the replacement of one that
    /// has expired. After a failure, which is logged, it does not call back. An empty URL is ignored.
    void GetSprite(const std::string& url, SpriteCallback callback,
                   float expirationSeconds = kCacheExpirationSeconds);

    void PrecacheImage(const std::string& url);

    /// Forgets the sprite. Its pixels are freed when nothing shows it any more.
    void ReleaseSprite(const std::string& url);

    /// The folder of the files, made if it is missing.
    static std::filesystem::path CachePath();

    /// Six harmless characters for each segment of the path. Empty, with an error logged, for what is no URL.
    static std::string URLToFilename(const std::string& url);

private:
    void Start() override;

    Sequence DownloadSprite(std::string url, std::string name, SpriteCallback callback,
                            float expirationSeconds);
    bool LoadSprite(const std::string& name, const SpriteCallback& callback, float expirationSeconds);
    void CacheSprite(const std::string& name, const SpriteRef& sprite, const SpriteCallback& callback);
    bool IsUnderWay(const std::string& name) const;

    IImageServer* server;
    /// By file name. An empty sprite marks a fetch that is under way.
    std::map<std::string, SpriteRef> cachedSprites;
};

} // namespace varelon
