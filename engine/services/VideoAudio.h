#pragma once

// Engine-internal: how a video player reaches the audio source its sound track plays through.

namespace engine {
class AudioSource;
class Component;
} // namespace engine

namespace engine::detail {

Component* AsComponent(AudioSource* source);
AudioSource* AsAudioSource(Component* component);
float VolumeOf(const AudioSource& source);

} // namespace engine::detail
