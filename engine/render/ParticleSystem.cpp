/*
 * Simulates particles as nothing more than a sorted list of death times, measured on the system's
 * own clock. Advance moves the clock, lets EmitOver walk the emission cycles and call EmitAt for
 * births, then has Retire drop the dead and runs the stop action once nothing is left alive.
 * Entries of deaths_ before head_ are dead and those from head_ on are living, so whatever clears
 * the list must reset head_ as well. Play and Stop only set flags that the next Advance acts on.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

uint64_t nextSystemOrder = 0;

// A cycle shorter than this is taken as this long, so that one frame never loops without end.
constexpr double MinimumDuration = 1e-3;
// Cycles handled in one advance at most; a longer advance drops the surplus emission.
constexpr int MaxCyclesPerAdvance = 1000;

// Negative, infinite and NaN settings all count as 0.
double NonNegative(double value) { return std::isfinite(value) && value > 0 ? value : 0.0; }

} // namespace

ParticleSystem::ParticleSystem() : order_(++nextSystemOrder) {}
ParticleSystem::~ParticleSystem() = default;

ParticleSystemRenderer* ParticleSystem::Renderer() const { return Owner().GetComponent<ParticleSystemRenderer>(); }

std::vector<ParticleSystem*> ParticleSystem::WithChildren() {
    return Owner().GetComponentsInChildren<ParticleSystem>(Include::Inactive);
}

// Does nothing while the system is still emitting. If emission has ended but particles remain, it
// starts a new cycle from time 0 and leaves those particles alive.
void ParticleSystem::PlayOne() {
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    stopActionDue_ = false;
    cycleTime_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::StopOne(ParticleStopBehavior behavior) {
    // The stop action is only noted here; Advance runs it when the last particle is gone. Stopping
    // an idle system notes nothing new.
    if (playing_ || emitting_) stopActionDue_ = true;
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        deaths_.clear();
        head_ = 0;
    }
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) return PlayOne();
    for (ParticleSystem* system : WithChildren()) system->PlayOne();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    if (!withChildren) return StopOne(behavior);
    for (ParticleSystem* system : WithChildren()) system->StopOne(behavior);
}

// Removes the particles but leaves the playing and emitting flags alone, so a running system goes
// on emitting.
void ParticleSystem::Clear(bool withChildren) {
    auto clear = [](ParticleSystem& system) {
        system.deaths_.clear();
        system.head_ = 0;
    };
    if (!withChildren) return clear(*this);
    for (ParticleSystem* system : WithChildren()) clear(*system);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return playing_ || particleCount() > 0;
    for (const ParticleSystem* system : Owner().GetComponentsInChildren<ParticleSystem>(Include::Inactive)) {
        if (system->playing_ || system->particleCount() > 0) return true;
    }
    return false;
}

// Works whether or not the system is playing, with the births placed at the current clock.
void ParticleSystem::Emit(int count) {
    if (count < 0) throw ArgumentError(fmt::format("{}: cannot emit {} particles", Describe(), count));
    EmitAt(clock_, count);
}

void ParticleSystem::Simulate(float seconds, bool withChildren) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(seconds >= 0 && std::isfinite(seconds)))
        throw ArgumentError(fmt::format("{}: cannot simulate {} seconds", Describe(), seconds));
    if (!withChildren) return Advance(seconds);
    for (ParticleSystem* system : WithChildren()) system->Advance(seconds);
}

void ParticleSystem::Retire() {
    while (head_ < deaths_.size() && deaths_[head_] <= clock_) ++head_;
    if (head_ == deaths_.size()) {
        deaths_.clear();
        head_ = 0;
    } else if (head_ > 32 && head_ * 2 > deaths_.size()) {
        deaths_.erase(deaths_.begin(), deaths_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
}

void ParticleSystem::EmitAt(double when, int count) {
    // Particles that died before this moment make room first.
    while (head_ < deaths_.size() && deaths_[head_] <= when) ++head_;
    // A negative maxParticles counts as 0. Particles beyond the room are dropped, not postponed.
    const int room = std::max(0, main.maxParticles) - particleCount();
    const int made = std::min(count, room);
    if (made <= 0) return;
    const double death = when + NonNegative(main.startLifetime);
    for (int i = 0; i < made; ++i) {
        // With a constant lifetime new deaths come last and are simply appended. After the
        // lifetime was shortened, a death may belong earlier, and the search keeps the list
        // sorted, which the sweeps from head_ rely on.
        if (deaths_.empty() || deaths_.back() <= death) deaths_.push_back(death);
        else deaths_.insert(std::upper_bound(deaths_.begin() + static_cast<std::ptrdiff_t>(head_), deaths_.end(), death), death);
    }
}

void ParticleSystem::EmitOver(double from, double to) {
    const double duration = std::max(static_cast<double>(main.duration), MinimumDuration);
    double now = from;
    for (int cycles = 0; now < to && emitting_ && cycles < MaxCyclesPerAdvance; ++cycles) {
        const double start = cycleTime_;
        // Each pass stops at the end of the span or of the cycle, whichever is nearer. With
        // duration 5 and cycle time 4, an advance of 3 is split into 1 and then 2, leaving a
        // looping system at cycle time 2.
        const double step = std::min(to - now, duration - start);
        const double end = start + step;
        if (emission.enabled) {
            // Rate: the n-th particle of the owed fraction is born when the carry reaches n.
            const double rate = NonNegative(emission.rateOverTime);
            if (rate > 0) {
                // At rate 10 with 0.5 carried over, a step of 0.2 gives 2.5: two births, 0.05 and
                // 0.15 into the step, and 0.5 carried on.
                double carry = emitCarry_ + rate * step;
                double owed = std::floor(carry);
                for (double k = 1; k <= owed && k <= static_cast<double>(main.maxParticles) + 1; ++k)
                    EmitAt(now + (k - emitCarry_) / rate, 1);
                emitCarry_ = carry - owed;
            }
            // Bursts whose time falls in [start, end) of this cycle.
            for (const ParticleBurst& burst : emission.bursts) {
                const int repeats = std::clamp(burst.cycles, 0, 10000);
                const double interval = NonNegative(burst.interval);
                for (int c = 0; c < repeats; ++c) {
                    const double at = static_cast<double>(burst.time) + interval * c;
                    // The half-open range makes a burst that falls exactly between two steps fire
                    // once, in the later one.
                    if (at >= start && at < end && at < duration) EmitAt(now + (at - start), std::max(0, burst.count));
                    // With no interval, every repeat would have the same time, so only the first
                    // is considered.
                    if (interval == 0) break;
                }
            }
        }
        now += step;
        cycleTime_ = end;
        if (cycleTime_ >= duration) {
            if (main.loop) {
                cycleTime_ = 0;
            } else {
                cycleTime_ = duration;
                // Ends the loop above but leaves playing_ set, which is how Advance recognises a
                // cycle that ran out by itself.
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::Advance(double deltaTime) {
    const double from = clock_;
    clock_ += deltaTime;
    // A system that no longer emits still goes on to Retire, so its remaining particles age and
    // die.
    if (emitting_) EmitOver(from, clock_);
    Retire();
    if (particleCount() == 0) {
        // A non-looping system's cycle ended and its last particle died: it has finished.
        if (playing_ && !emitting_) {
            playing_ = false;
            stopActionDue_ = true;
        }
        if (!playing_ && stopActionDue_) {
            // Reset before acting, so one stop runs its action once.
            stopActionDue_ = false;
            switch (main.stopAction) {
            case ParticleStopAction::None: break;
            case ParticleStopAction::Disable: Owner().SetActive(false); break;
            case ParticleStopAction::Destroy: Owner().Destroy(); break;
            }
        }
    }
}

void ParticleSystem::OnEnable() {
    auto& module = detail::RenderModule::Get();
    // Keeps the module's list sorted by creation order, so a system enabled again returns to its
    // old place.
    auto at = std::upper_bound(module.particles.begin(), module.particles.end(), order_,
                               [](uint64_t order, const ParticleSystem* system) { return order < system->order_; });
    module.particles.insert(at, this);
    if (main.playOnAwake) {
        // PlayOne returns early when both flags are set, so they are cleared to force a fresh
        // start.
        playing_ = emitting_ = false;
        PlayOne();
    }
}

void ParticleSystem::OnDisable() {
    auto& module = detail::RenderModule::Get();
    module.particles.erase(std::remove(module.particles.begin(), module.particles.end(), this), module.particles.end());
    ++module.particleRemovals;
    // Clearing the pending stop action too means that disabling a system never leads to it later.
    playing_ = emitting_ = stopActionDue_ = false;
    deaths_.clear();
    head_ = 0;
}

} // namespace engine
