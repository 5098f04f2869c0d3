#pragma once

#include "engine/audio_source.h"
#include "localisation/bundles/resource_types.h"

namespace Yarv {

/// Names a resource without holding it: it is looked up on each read.
template <class T>
struct WeakObjectReference {
    std::string resourcePath;

    T Resource() const { return Glocalization::ResourceNamed<T>(resourcePath); }
};

using AudioClipWeakReference = WeakObjectReference<Glocalization::AudioClip>;

struct TestAsset {
    std::vector<AudioClipWeakReference> weaks;
    std::vector<Glocalization::AudioClip> strongs;
};

/// A bench for comparing the memory that weak and strong references to clips take.
class AudioClipMemoryTest : public Engine::Component {
public:
    AudioClipMemoryTest(Engine::AudioSource& source, TestAsset asset) : audioSource(source), test(std::move(asset)) {}

    void PlayWeak() const { Play(test.weaks.at(i).Resource()); }
    void PlayStrong() const { Play(test.strongs.at(j)); }
    static void Clean() { Engine::Resources::UnloadUnused(); }

    Engine::Handle<Engine::AudioSource> audioSource;
    TestAsset test;
    std::size_t i = 0;
    std::size_t j = 0;

private:
    void Play(Glocalization::AudioClip clip) const
    {
        audioSource->SetClip(clip);
        audioSource->Play();
    }
};

} // namespace Yarv
