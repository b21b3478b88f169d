/*
 * Reads a sound's layers from JSON, reporting unusable ones to the load context, and puts off
 * synthesis until Samples is first called. That call renders once; later calls return the same
 * buffer.
 */
#include "Engine/Audio/SoundClip.h"
#include "Engine/Audio/SoundSynth.h"
#include "Engine/Core/AssetTypeRegistry.h"
#include "Engine/Core/FieldVisitor.h"
#include <algorithm>

namespace Engine {

namespace {
std::shared_ptr<Asset> ReadSound(const nlohmann::json& file, LoadContext& context) {
    auto clip = std::make_shared<SoundClip>();
    FieldTraits<SoundClip>::Read(file, *clip, context);
    if (clip->layers.empty()) context.Fail("layers: a sound needs at least one layer");
    for (size_t i = 0; i < clip->layers.size(); ++i) {
        const SoundLayer& l = clip->layers[i];
        if (l.delay < 0 || l.attack < 0 || l.hold < 0 || l.release < 0)
            context.Fail("layers[" + std::to_string(i) + "]: delay, attack, hold and release cannot be negative");
    }
    // With no duration set this measures the longest layer, so layers that all last zero seconds
    // are refused too.
    if (clip->Length() <= 0 || clip->Length() > 60) context.Fail("a sound lasts more than 0 and at most 60 seconds");
    return clip;
}

const AssetTypeRegistrar soundKind{"Sounds", SoundClip::StaticType(), ReadSound};
} // namespace

float SoundClip::Length() const {
    // A positive duration overrides the layers: 2 with a 3-second layer gives 2, while 0 gives 3.
    if (duration > 0) return duration;
    float longest = 0;
    for (const SoundLayer& l : layers) longest = std::max(longest, l.Length());
    return longest;
}

const std::vector<uint16_t>& SoundClip::Samples() const {
    std::call_once(_once, [this] {
        _samples = SoundSynth::Render(*this, sampleRate);
        // Set last, with release order, so a thread that acquires the flag as true also sees the
        // finished samples.
        _rendered.store(true, std::memory_order_release);
    });
    return _samples;
}

} // namespace Engine
