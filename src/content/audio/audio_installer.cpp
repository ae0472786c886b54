/*
 * Binds both audio players to the scene as eager components, so that nothing has to ask for them
 * first.
 */
#include "content/audio/audio_installer.h"

#include "content/audio/music_player.h"
#include "content/audio/sound_player.h"
#include "platform/engine/scene.h"

namespace varelon {

void AudioInstaller::Install(Scene& scene) const {
    scene.BindComponent<MusicPlayer>().Eager();
    scene.BindComponent<SoundPlayer>().Eager();
}

} // namespace varelon
