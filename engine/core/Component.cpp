/*
 * Handles the parts of a component's life that involve the World: enabling, sequences, destruction
 * and its description in messages. Most calls forward to the World, which does the actual work.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace engine {

Component::~Component() {
    // A sequence still executing when its component goes finishes without it.
    for (const auto& state : sequences_) state->owner = nullptr;
    if (detail::World* world = detail::World::TryGet()) world->Unindex(*this);
}

void Component::SetEnabled(bool enabled) {
    // With no owner there is no hierarchy to be active in, so only the flag is stored and no World
    // is needed.
    if (owner_ == nullptr) {
        enabled_ = enabled;
        return;
    }
    detail::World::Get().SetEnabled(*this, enabled);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!live_) {
        Log::Error("Cannot start a sequence on {}: it is inactive or disabled", Describe());
        return SequenceHandle();
    }
    return detail::World::Get().sequences.Start(*this, std::move(sequence));
}

void Component::StopAllSequences() {
    if (detail::World* world = detail::World::TryGet()) world->sequences.StopAll(*this);
}

void Component::Destroy() {
    // Repeated calls are ignored, so this method queues a component at most once.
    if (destroying_ || destroyQueued_) return;
    destroyQueued_ = true;
    // The queue holds a Ref, so a component destroyed before the end of the frame is skipped
    // there.
    detail::World::Get().componentDestroyQueue.emplace_back(this);
}

void Component::DestroyImmediate() { detail::World::Get().DestroyNow(*this); }

std::string Component::Describe() const {
    const std::string& typeName = type_ != nullptr ? type_->FullName() : std::string("component");
    return owner_ != nullptr ? fmt::format("{} on '{}'", typeName, owner_->Path()) : typeName;
}

} // namespace engine
