/*
 * Turns each clip description below video/ into a WebM file. `ReadClip` checks the description and
 * loads its picture, `RenderFrames` fills and renders that picture for each moment, and `Encode`
 * joins the numbered frames with the sound tracks. The last two run inside the cache's callback
 * and meet in the folder of the file being made. Sound tracks are looked up in `audioClips`, so
 * that map must be filled before this step runs.
 */
#include "packer/pictures/clip_values.h"
#include "packer/pictures/svg_root.h"
#include "packer/source_fields.h"
#include "packer/steps.h"
#include "packer/tool.h"
#include "platform/library/disk/files.h"

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

namespace fs = std::filesystem;

struct AudioTrack {
    std::string language;
    fs::path file;
};

// `picture` is the SVG text with its gaps still open, not a file name.
struct Clip {
    std::string picture;
    ClipValues values;
    double seconds = 0;
    double framesPerSecond = 0;
    std::string background;
    std::vector<AudioTrack> audio;
};

std::string ReadPicture(const JsonReader& name, const fs::path& folder) {
    const fs::path file = folder / name.AsString();
    // Tested before reading, so that the error names the JSON field and not just the path.
    if (!fs::is_regular_file(file)) name.Fail("there is no file " + file.string());
    return ReadTextFile(file);
}

std::vector<AudioTrack> ReadAudioTracks(const JsonReader& audio, const PackRun& run) {
    if (audio.Value().IsNull()) return {};

    std::vector<AudioTrack> tracks;
    for (const auto& [language, _] : audio.AsObject()) {
        const JsonReader name = audio.Member(language);
        if (language.size() != 3) name.Fail("a language code has three letters, like eng, fra or und");

        // Descriptions name a clip as the sound steps registered it; the map supplies the rendered
        // file.
        const auto clip = run.audioClips.find(name.AsString());
        if (clip == run.audioClips.end()) name.FailExpecting("a clip: sounds/NAME or music/NAME");
        tracks.push_back({language, clip->second});
    }
    return tracks;
}

Clip ReadClip(const Json& document, const fs::path& folder, const PackRun& run) {
    const JsonReader reader = StrictReader(document);
    // `fields` keeps a reference to `reader`, which is why the reader is a named local and not a
    // temporary.
    const SourceFields fields(reader, {"picture", "seconds", "fps", "background", "values", "audio"});
    Clip clip{.picture = ReadPicture(fields["picture"], folder),
              .values = ClipValues(fields["values"]),
              .seconds = fields.Number("seconds", 0.1, 120),
              .framesPerSecond = fields.Number("fps", 1, 60, 24),
              .background = fields.Text("background", "#00ff00"),
              .audio = ReadAudioTracks(fields["audio"], run)};

    // Filling once at time 0 also proves that gaps and values match, since that check does not
    // depend on the time. A mismatch thus shows before any frame is rendered.
    const glm::dvec2 size = SvgRoot(clip.values.Fill(clip.picture, 0)).Size();
    // Refuses fractions as well as odd numbers: 101 leaves 1 and 100.5 leaves 0.5.
    if (std::fmod(size.x, 2) != 0 || std::fmod(size.y, 2) != 0) {
        fields["picture"].Fail(fmt::format("it is {} by {}, but video needs even sides", size.x, size.y));
    }
    return clip;
}

/// Writes 0.png, 1.png and so on.
void RenderFrames(const Clip& clip, const fs::path& folder) {
    // The size at time 0 serves for every frame, so all images of the sequence are equally large.
    const glm::dvec2 size = SvgRoot(clip.values.Fill(clip.picture, 0)).Size();
    // 2.5 seconds at 24 frames a second make 60 frames. The shortest clip at the lowest rate, 0.1
    // seconds at 1, rounds to 0 and still gets one frame.
    const long count = std::max(1L, std::lround(clip.seconds * clip.framesPerSecond));
    std::map<std::string, fs::path> rendered;
    for (long frame = 0; frame < count; ++frame) {
        // Time is divided out afresh for each frame, so rounding errors do not add up: frame 12 at
        // 24 a second is 0.5 s.
        const std::string svg =
            clip.values.Fill(clip.picture, static_cast<double>(frame) / clip.framesPerSecond);
        const fs::path png = folder / fmt::format("{}.png", frame);
        // Maps a filled SVG to the first frame that showed it. `emplace` leaves an existing entry
        // alone, so a still stretch is rendered once and then copied, while the numbering stays
        // without holes.
        if (const auto [same, isNew] = rendered.emplace(svg, png); !isNew) {
            fs::copy_file(same->second, png);
            continue;
        }

        WriteFileAtomically(folder / "frame.svg", svg);
        RunTool({"rsvg-convert", "--background-color=" + clip.background, "-w", fmt::to_string(size.x), "-h",
                 fmt::to_string(size.y), "-o", png, folder / "frame.svg"});
    }
}

// The order of arguments matters to ffmpeg: options ahead of an "-i" apply to that input, and
// those after the last input apply to the output. The frame rate therefore precedes the images.
void Encode(const Clip& clip, const fs::path& webm) {
    std::vector<std::string> command{"ffmpeg",
                                     "-v",
                                     "error",
                                     "-framerate",
                                     fmt::to_string(clip.framesPerSecond),
                                     "-i",
                                     webm.parent_path() / "%d.png"};
    for (const AudioTrack& track : clip.audio) {
        command.insert(command.end(), {"-i", track.file});
    }

    // Input 0 is the image sequence. The duration applies to the output, so a longer sound is cut
    // at the clip's end.
    command.insert(command.end(), {"-map", "0:v", "-t", fmt::to_string(clip.seconds)});
    // Sounds are inputs from 1 on but output tracks from 0 on: with eng and fra, fra is input 2
    // and its language goes to audio track 1.
    for (std::size_t i = 0; i < clip.audio.size(); ++i) {
        command.insert(command.end(), {"-map", fmt::format("{}:a", i + 1), fmt::format("-metadata:s:a:{}", i),
                                       "language=" + clip.audio[i].language});
    }

    // Colour at full resolution: at the usual half, the background bleeds into a figure's outline.
    command.insert(command.end(), {"-c:a", "copy", "-c:v", "libvpx-vp9", "-pix_fmt", "yuv444p", "-crf", "20",
                                   "-b:v", "0", "-cpu-used", "4"});
    // One thread and no stamps, so that the same frames give the same bytes.
    command.insert(command.end(), {"-threads", "1", "-bitexact", webm});
    RunTool(std::move(command));
}

} // namespace

void PackVideo(PackRun& run) {
    const std::vector<SourceFile> files = run.sources.All("video", ".json");
    ForEachSource(files, [&](const SourceFile& file, std::size_t) {
        const Json document = Json::Parse(file.Text());
        const Clip clip = ReadClip(document, file.path.parent_path(), run);

        // The document only names its picture and sounds, so the picture's text and the stems of
        // the sound files join the key. Otherwise an edited picture would leave the key as it was.
        std::vector<std::string> inputs{"video 2", document.ToString(), clip.picture};
        for (const AudioTrack& track : clip.audio) {
            inputs.push_back(track.file.stem());
        }
        const fs::path made = run.cache.Get(inputs, ".webm", [&](const fs::path& webm) {
            // Frames go beside the output file, where `Encode` looks for them, so this call comes
            // first.
            RenderFrames(clip, webm.parent_path());
            Encode(clip, webm);
        });
        run.output.Copy("media/video/" + file.name + ".webm", made);
    });

    // Kept out of the parallel part, so one thread adds the names, in sorted order.
    for (const SourceFile& file : files) {
        run.catalogue.AddName("video", file.name);
    }
}

} // namespace varelon
