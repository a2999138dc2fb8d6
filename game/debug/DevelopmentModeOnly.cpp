/*
 * Checks the build kind once, at creation, and leaves a development build's object as it was.
 */
#include "game/debug/DevelopmentModeOnly.h"

#include "engine/core/Device.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"

ENGINE_TYPE(DevelopmentModeOnly, "DevelopmentModeOnly", engine::Component);

void DevelopmentModeOnly::OnCreate() {
    if (!engine::Device::IsDevelopmentBuild()) Owner().SetActive(false);
}
