/*
 * Breaks a wrapper object open when its trigger is entered.
 */
#include "foundation/utilities/AutoDestroy.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"

namespace Pellarin::Utilities {

void AutoDestroy::OnTriggerEnter(engine::Collider& /*other*/) {
    engine::Object& self = Owner();
    // Moving child 0 to the parent takes it off this list, so index 0 is the next child and the
    // loop ends. The children must leave before Destroy.
    while (self.ChildCount() > 0) {
        engine::Object& child = self.Child(0);
        child.SetParent(self.Parent());
        child.SetActive(true);
    }
    self.Destroy();
}

} // namespace Pellarin::Utilities

ENGINE_TYPE(Pellarin::Utilities::AutoDestroy, "Pellarin.Utilities.AutoDestroy", engine::Component);
