/*
 * Converts between AudioSource and Component where AudioSource is a complete type, so callers need
 * only forward declarations.
 */
#include "engine/services/VideoAudio.h"

#include "engine/audio/AudioSource.h"

namespace engine::detail {

Component* AsComponent(AudioSource* source) { return source; }
AudioSource* AsAudioSource(Component* component) { return dynamic_cast<AudioSource*>(component); }
float VolumeOf(const AudioSource& source) { return source.Volume(); }

} // namespace engine::detail
