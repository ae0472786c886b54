/*
 * Keeps the texture in step with the wanted time in one of two ways. In real time a single task
 * decodes on a worker until it has caught up; in virtual time the texture asks for its picture
 * just before it is drawn. Either way the decoder has one user at a time.
 */
#include "platform/video/video_pictures.h"

#include "platform/engine/async/workers.h"
#include "platform/engine/clock.h"
#include "platform/library/log.h"
#include "platform/video/video_decoder.h"

namespace varelon {
namespace {

auto DecodeOnWorker(std::shared_ptr<VideoDecoder> decoder, double seconds) {
    return RunOnWorker([decoder = std::move(decoder), seconds] {
        return std::make_shared<VideoPicture>(decoder->PictureAt(seconds));
    });
}

} // namespace

VideoPictures::VideoPictures(std::filesystem::path file, std::optional<ColorKey> key,
                             Callback<void(const std::string&)> onFailure)
    : decoder(std::make_shared<VideoDecoder>(std::move(file), key)), onFailure(std::move(onFailure)) {}

Task<> VideoPictures::Open() {
    first = co_await DecodeOnWorker(decoder, 0);
    texture = std::make_shared<Texture>(first->image);
    shownUntil = first->until;

    // Virtual time runs too fast for a worker, and most of its frames are never drawn.
    if (Clock::IsVirtual()) texture->beforeDrawing = {*this, &VideoPictures::CatchUpNow};
}

void VideoPictures::MoveTo(double seconds) {
    if (!texture) return;

    // Going back shows the kept first picture, by copy, which also resets shownUntil. Without
    // that, an earlier time would not count as behind.
    if (seconds < std::exchange(wanted, seconds)) Show(*first);
    if (!Clock::IsVirtual() && IsBehind() && catchingUp.IsDone()) catchingUp = CatchUpOnWorker();
}

bool VideoPictures::IsBehind() const {
    return decoder && wanted >= shownUntil;
}

Task<> VideoPictures::CatchUpOnWorker() {
    while (IsBehind()) {
        const double asked = wanted;
        const auto job = DecodeOnWorker(decoder, asked);
        co_await job.Finished();

        if (job.Fault()) Fail(MessageOf(job.Fault()));
        if (!job.Succeeded()) co_return;

        // The wanted time may have moved back during decoding. Showing this picture would then put
        // shownUntil past it and leave the later picture standing, so it is dropped and the loop
        // asks again.
        const bool wasRewound = wanted < asked;
        if (!wasRewound) Show(std::move(*job.Result()));
    }
}

void VideoPictures::CatchUpNow() {
    try {
        if (IsBehind()) Show(decoder->PictureAt(wanted));
    } catch (const std::runtime_error& error) {
        Fail(error.what());
    }
}

void VideoPictures::Show(VideoPicture picture) {
    texture->Edit() = std::move(picture.image);
    shownUntil = picture.until;
}

// The reason is taken by value because it must outlive the caller's string across the wait.
Task<> VideoPictures::Fail(std::string reason) {
    decoder = nullptr;

    // Drawing may be what found the fault, and it must not drive the game.
    co_await NextFrame();
    onFailure(reason);
}

} // namespace varelon
