#include "TweenStandIns.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(tweentest::Image, "TweenTest.Image", engine::Component);
ENGINE_TYPE(tweentest::Panel, "TweenTest.Panel", engine::Component);
ENGINE_TYPE(tweentest::Host, "TweenTest.Host", engine::Component, FIELD(value));
