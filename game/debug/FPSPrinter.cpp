/*
 * Finds the label once on the first frame, then recomputes the average and rewrites the text on
 * every update.
 */
#include "game/debug/FPSPrinter.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/text/NumberText.h"
#include "engine/ui/Label.h"

#include <cmath>
#include <limits>

ENGINE_TYPE(FPSPrinter, "FPSPrinter", engine::Component);

int32_t FPSPrinter::AverageFrameRate(int64_t frameCount, double gameTime) {
    // Written as a negation so that a NaN time also gives 0.
    if (!(gameTime > 0)) return 0;
    const double rate = static_cast<double>(frameCount) / gameTime;
    if (!std::isfinite(rate) || rate < 0) return 0;
    // Converting a double beyond the integer range is undefined, so it is capped first. An
    // ordinary rate is truncated: 100 frames in 1.7 seconds give 58.
    if (rate >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rate);
}

void FPSPrinter::OnFirstFrame() {
    text_ = Owner().GetComponent<engine::Label>();
    if (text_ == nullptr) engine::Log::Warning("{0}: no text on its object; nothing is shown", Describe());
}

void FPSPrinter::Update() {
    avgFrameRate = AverageFrameRate(engine::Time::FrameCount(), engine::Time::GameTimeAsDouble());
    engine::Label* text = text_.Get();
    // The average is already stored, so avgFrameRate stays current without a label.
    if (text == nullptr) return;
    const float frameTime = engine::Time::DeltaTime();
    text->SetText(engine::IntToText(avgFrameRate) + " FPS  " + engine::FloatToShortestText(1.0f / frameTime));
}
