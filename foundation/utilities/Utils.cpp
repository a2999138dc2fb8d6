#include "foundation/utilities/Utils.h"

Utils::SharedGeneratorSeeded::SharedGeneratorSeeded(int seed) : saved_(engine::Random::GetState()) {
    engine::Random::Seed(static_cast<int32_t>(seed));
}

Utils::SharedGeneratorSeeded::~SharedGeneratorSeeded() { engine::Random::SetState(saved_); }
