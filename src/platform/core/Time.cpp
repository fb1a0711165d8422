/*
 * Advances the clocks once per frame and pays game time out in fixed steps. BeginFrame banks the
 * scaled frame time in an accumulator, and TakeFixedStep is then called until it returns false.
 * The state is static, so the whole program shares one clock.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {
// A fixed step set as a float (1/60 f) is a hair longer than a frame of exactly 1/60 s; the slack keeps
// such a frame from missing its step.
constexpr double kStepSlack = 1e-6;
} // namespace

float Time::deltaTime() {
    return static_cast<float>(inFixedStep_ ? fixedDelta_ : delta_);
}

void Time::SetFixedDeltaTime(float seconds) {
    // The negated comparison refuses NaN as well.
    if (!(seconds > 0))
        throw std::invalid_argument("Time::SetFixedDeltaTime: step must be positive, got " +
                                    std::to_string(seconds));
    fixedDelta_ = seconds;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0))
        throw std::invalid_argument("Time::SetTimeScale: scale must not be negative, got " +
                                    std::to_string(scale));
    timeScale_ = scale;
}

void Time::BeginFrame(double realDelta) {
    // Takes the uncapped time: a stall of 2 s moves realtime_ by 2 but unscaledTime_ by only 1/3.
    realtime_ += realDelta;
    unscaledDelta_ = std::clamp(realDelta, 0.0, kMaximumDelta);
    delta_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    accumulator_ += delta_;
    ++frameCount_;
}

bool Time::TakeFixedStep() {
    if (accumulator_ + kStepSlack < fixedDelta_) {
        inFixedStep_ = false;
        return false;
    }
    // With 0.05 s banked and a step of 0.02, two steps run and 0.01 stays for the next frame. The
    // slack can leave a tiny negative rest, which the next frame makes up.
    accumulator_ -= fixedDelta_;
    fixedTime_ += fixedDelta_;
    ++fixedStepCount_;
    inFixedStep_ = true;
    return true;
}

void Time::Reset() {
    unscaledDelta_ = 0;
    delta_ = 0;
    fixedDelta_ = 0.02;
    timeScale_ = 1;
    time_ = 0;
    unscaledTime_ = 0;
    fixedTime_ = 0;
    realtime_ = 0;
    accumulator_ = 0;
    frameCount_ = 0;
    fixedStepCount_ = 0;
    targetFrameRate_ = -1;
    inFixedStep_ = false;
}
