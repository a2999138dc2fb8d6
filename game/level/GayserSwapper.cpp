/*
 * Announces a geyser at its first frame and, on CreateOpposite, puts an instance of the opposite
 * template in its place. The geyser controller is reached through the type registry by its
 * registered name, so this code needs no header of it. OnFirstFrame has to run before the swap,
 * because oldGayser is taken there and without it no first delay is carried over.
 */
#include "game/level/GayserSwapper.h"

#include "engine/content/Spawn.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

ENGINE_TYPE(GayserSwapper, "GayserSwapper", engine::Component, FIELD(isGood), FIELD(opposite));

namespace {

// The geyser controller on an object, found by its registered type.
engine::Component* GayserControllerOn(const engine::Object& object, const engine::TypeInfo& type) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        engine::Component& component = object.ComponentAt(i);
        if (component.Type().IsA(type)) return &component;
    }
    return nullptr;
}

} // namespace

void GayserSwapper::OnFirstFrame() {
    if (const engine::TypeInfo* type = engine::TypeRegistry::Find(GayserControllerType))
        oldGayser = GayserControllerOn(Owner(), *type);
    // Raised after oldGayser is set, so a listener that swaps at once still finds the delay to
    // carry over.
    GayserCreated.Raise(this);
}

void GayserSwapper::CreateOpposite() {
    if (opposite == nullptr) {
        engine::Log::Warning("{0}: no other-side geyser to swap to", Describe());
        return;
    }
    engine::Object& self = Owner();
    engine::Object& copy = engine::Spawn(opposite->Root(), self.Parent());
    if (engine::Component* from = oldGayser.Get()) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(GayserControllerType);
        const engine::FieldInfo* firstDelay = type != nullptr ? type->FindField("firstDelay") : nullptr;
        engine::Component* to = type != nullptr ? GayserControllerOn(copy, *type) : nullptr;
        if (firstDelay != nullptr && to != nullptr) {
            engine::CopyContext context;
            firstDelay->copy(from, to, context);
        } else {
            // The swap still goes ahead; the new geyser just keeps the first delay of its own
            // template.
            engine::Log::Warning("{0}: the other-side geyser '{1}' has no first delay to take over", Describe(),
                                 copy.Name());
        }
    }
    // Local values can be copied as they are because the copy was spawned under the same parent.
    copy.SetLocalPosition(self.LocalPosition());
    copy.SetLocalRotation(self.LocalRotation());
    copy.SetLocalScale(self.LocalScale());
    self.SetActive(false);
}
