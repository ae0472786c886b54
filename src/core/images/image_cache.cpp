/*
 * Turns a picture's URL into a sprite by trying memory, then the disk, then the server. The URL's
 * path becomes a name that serves as the key in memory, the file name on disk and the hash in the
 * request. An empty sprite under that name makes later requests for the same picture wait instead
 * of starting a fetch of their own.
 */
#include "core/images/image_cache.h"

#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/folders.h"
#include "platform/library/disk/files.h"
#include "platform/library/encoding/base64.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/scope_exit.h"
#include "platform/library/text/strings.h"
#include "platform/render/textures/texture.h"

namespace varelon {
namespace {

namespace fs = std::filesystem;

constexpr const char* kServerFunction = "Image-ConvertImageFromURL";

std::string NameOfSegment(std::string_view segment) {
    const std::uint32_t hash = Crc32(AsBytes(segment));

    Bytes bytes;
    // Lowest byte first, whatever the machine's byte order. Four bytes make eight Base64
    // characters, two of them padding, so six remain.
    for (const int shift : {0, 8, 16, 24}) {
        bytes.push_back(static_cast<std::uint8_t>(hash >> shift));
    }
    // A slash would split the file name into folders.
    return ReplaceAll(ReplaceAll(ToBase64(bytes), "=", ""), "/", "_");
}

/// Files are stamped and aged by the game's clock, which need not be the machine's.
fs::file_time_type FileTimeNow() {
    return std::chrono::file_clock::from_sys(std::chrono::sys_time<Duration>(Clock::UtcNow() - kUnixEpoch));
}

SpriteRef CreateSprite(PixelImage image) {
    return SpriteRef(std::make_shared<Texture>(std::move(image)));
}

void WriteSprite(const fs::path& path, const PixelImage& image) {
    WriteFileAtomically(path, image.EncodePng());
    // LoadSprite takes the file's age from this stamp, so both must use the same clock.
    fs::last_write_time(path, FileTimeNow());
}

/// Empty when the file is damaged.
SpriteRef ReadSprite(const fs::path& path) {
    try {
        return CreateSprite(PixelImage::Decode(ReadFile(path)));
    } catch (const std::runtime_error& failure) {
        Log::Warning("[ImageCache] {} cannot be read: {}", path.string(), failure.what());
        return {};
    }
}

} // namespace

void ImageCache::GetSprite(const std::string& url, SpriteCallback callback, float expirationSeconds) {
    const std::string name = URLToFilename(url);
    if (!name.empty()) StartSequence(DownloadSprite(url, name, std::move(callback), expirationSeconds));
}

void ImageCache::PrecacheImage(const std::string& url) {
    const std::string name = URLToFilename(url);
    // The mark of a fetch under way counts as present too, so a picture that is already on its way
    // is not asked for twice.
    if (!name.empty() && !cachedSprites.contains(name)) GetSprite(url, nullptr);
}

void ImageCache::ReleaseSprite(const std::string& url) {
    cachedSprites.erase(URLToFilename(url));
}

fs::path ImageCache::CachePath() {
    const fs::path folder = Folders::Cache() / "imgcache";
    fs::create_directories(folder);
    return folder;
}

std::string ImageCache::URLToFilename(const std::string& url) {
    if (url.empty()) return "";

    const auto parsed = Url::Parse(url);
    if (!parsed) {
        Log::Error("[ImageCache] failed to convert URL to hash: {}", url);
        return "";
    }

    std::string name;
    std::string_view rest = parsed->path.empty() ? std::string_view("/") : parsed->path;
    while (!rest.empty()) {
        // The slash stays with its segment: "/a/b.png" splits into "/", "a/" and "b.png", which
        // makes 18 characters. When no slash is left, size() - 1 is the smaller value and the
        // length covers the whole rest.
        const std::size_t length = std::min(rest.find('/'), rest.size() - 1) + 1;
        name += NameOfSegment(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    return name;
}

void ImageCache::Start() {
    MessageCenter::AddListener<MessageID::CacheImage>(*this, &ImageCache::PrecacheImage);
    MessageCenter::AddListener<MessageID::ReleaseImage>(*this, &ImageCache::ReleaseSprite);

    // Pictures outlast scenes. Listening this early still fixes the id's place in the order of the flush.
    MessageCenter::AddListener<MessageID::SceneChanged>(*this, [] {});
}

// The strings and the callback are taken by value because the sequence can outlive the call that
// started it.
Sequence ImageCache::DownloadSprite(std::string url, std::string name, SpriteCallback callback,
                                    float expirationSeconds) {
    // If the other fetch succeeded, its sprite is found below. If it failed, the mark is gone and
    // this request tries for itself.
    co_await Until([&] { return !IsUnderWay(name); });
    if (cachedSprites.contains(name)) co_return callback(SpriteRef(cachedSprites[name]));

    cachedSprites[name] = {};
    // Runs on every way out, exceptions included. Without it a failed fetch would leave its mark,
    // and later requests for the picture would keep waiting. A sprite that was delivered is not
    // empty and stays.
    const ScopeExit clearMark([&] {
        if (IsUnderWay(name)) cachedSprites.erase(name);
    });
    if (LoadSprite(name, callback, expirationSeconds)) co_return;

    if (!server) co_return Log::Warning("[ImageCache] There is no server to fetch {}", url);
    const FormFields form = {{"url", url}, {"hash", name}};
    const HttpResponse response = co_await server->PostForm(kServerFunction, form, "application/json");
    if (!response.Succeeded()) co_return Log::Error("{}", response.error);

    const fs::path path = CachePath() / name;
    PixelImage image = PixelImage::Decode(response.body);
    // The file is encoded from the decoded pixels, so it is a PNG whatever format arrived. Writing
    // comes first because the next line moves the pixels away.
    WriteSprite(path, image);
    CacheSprite(name, CreateSprite(std::move(image)), callback);
    Log::Info("Success: Sprite {} cached to {} with hash {}.", url, path.string(), name);
}

/// Delivers the stored picture, if there is one, and answers whether it is fresh enough to be the last word.
bool ImageCache::LoadSprite(const std::string& name, const SpriteCallback& callback,
                            float expirationSeconds) {
    const fs::path path = CachePath() / name;
    const SpriteRef stored = fs::exists(path) ? ReadSprite(path) : SpriteRef();
    if (!stored) return false;

    // This replaces the mark even when the file turns out to be too old, so requests made during
    // the download get the old sprite at once.
    CacheSprite(name, stored, callback);
    Log::Info("Loading cached file from {}", path.string());

    const std::chrono::duration<double> age = FileTimeNow() - fs::last_write_time(path);
    // An age equal to the limit is still fresh, and so is a negative one, after the clock was set
    // back.
    if (age.count() <= expirationSeconds) {
        Log::Info("File at {} is good. No download needed.", path.string());
        return true;
    }

    // The sprite no longer needs its file. As it goes before the replacement arrives, a failed
    // download leaves the picture in memory only.
    fs::remove(path);
    Log::Info("File at {} is expired. Downloading replacement.", path.string());
    return false;
}

void ImageCache::CacheSprite(const std::string& name, const SpriteRef& sprite,
                             const SpriteCallback& callback) {
    // Stored before the callback runs, so a request made from inside the callback finds the
    // sprite.
    cachedSprites[name] = sprite;
    callback(sprite);
}

// No entry means unknown, an empty one under way, a filled one ready. A lookup with [] would
// insert an empty entry, which is the mark itself.
bool ImageCache::IsUnderWay(const std::string& name) const {
    const auto entry = cachedSprites.find(name);
    return entry != cachedSprites.end() && !entry->second;
}

} // namespace varelon
