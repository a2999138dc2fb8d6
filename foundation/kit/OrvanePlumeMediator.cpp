/*
 * Keeps the mediator's object across scene loads from creation and registers its type with the
 * engine.
 */
#include "foundation/kit/OrvanePlumeMediator.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"

namespace Orvane::Kit {

void OrvanePlumeMediator::OnCreate() { Owner().KeepAcrossLoads(); }

} // namespace Orvane::Kit

ENGINE_TYPE(Orvane::Kit::OrvanePlumeMediator, "Orvane.Kit.OrvanePlumeMediator", engine::Component);
