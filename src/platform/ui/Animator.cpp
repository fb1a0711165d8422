/*
 * Runs a small state machine per layer and shows each layer's current state through its clip.
 * Rebind sets up the layers and parameter values from the controller; Play and the transitions
 * switch states through Enter, which only records the change, leaving the pose and events to
 * Advance. Each Advance moves a layer's normalised time, samples the pose, fires the events passed
 * and then looks for a transition. Parameters live in values_ in the controller's order, so an
 * index from ParameterIndex works for both.
 */
#include "platform/ui/Animator.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/ui/UiSystem.h"

void Animator::OnAttached() {
    UiSystem::Get().Register(*this);
}
void Animator::OnDetached() {
    UiSystem::Get().Unregister(*this);
}

void Animator::OnLiveChanged(bool live) {
    // The reset happens on going live, so a reactivated object begins again in its default states.
    if (live) Rebind();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

void Animator::Rebind() {
    layers_.clear();
    values_.clear();
    // Without a controller both lists stay empty: Advance does nothing, and Play and the parameter
    // methods throw.
    if (!controller_) return;
    layers_.resize(controller_->layerCount());
    for (int i = 0; i < controller_->layerCount(); ++i)
        Enter(layers_[i], controller_->DefaultState(i), 0);
    for (const auto& p : controller_->parameters())
        values_.push_back(p.defaultValue);
}

void Animator::Enter(Layer& layer, const AnimatorController::State* state, float normalizedTime) {
    layer.state = state;
    layer.normalizedTime = normalizedTime;
    // Marks the state as unplayed, so that events exactly at its starting time fire on the next
    // pass.
    layer.fresh = true;
}

void Animator::Play(const std::string& name, int layer, float normalizedTime) {
    const AnimatorController::State* state = nullptr;
    int index = layer;
    if (controller_) {
        if (layer < 0) {
            // The search ends at the first layer that has the state; index keeps that layer.
            for (int i = 0; i < controller_->layerCount() && !state; ++i)
                if ((state = controller_->FindState(name, i))) index = i;
        } else {
            state = controller_->FindState(name, layer);
        }
    }
    if (!state || index >= static_cast<int>(layers_.size()))
        throw std::invalid_argument("Animator of \"" + gameObject().name() + "\": no state \"" + name + "\"" +
                                    (controller_ ? " in controller \"" + controller_->name() + "\"" : ""));
    Layer& l = layers_[index];
    if (normalizedTime == kKeepTime) {
        // Asking again for the state already playing changes nothing, so game code may call this
        // every frame. An explicit time of 0 restarts it instead.
        if (l.state == state) return;
        normalizedTime = 0;
    }
    Enter(l, state, normalizedTime);
}

bool Animator::HasState(int layer, const std::string& name) const {
    return controller_ && controller_->FindState(name, layer) != nullptr;
}

float Animator::StateSpeed(const AnimatorController::State& state) const {
    float speed = state.speed;
    if (!state.speedParameter.empty()) {
        int i = controller_->ParameterIndex(state.speedParameter);
        // A state speed of 2 with a parameter of 0.5 plays at 1. A parameter the controller does
        // not have leaves the speed as it is.
        if (i >= 0) speed *= values_[i];
    }
    return speed;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // A layer out of range or without a state reports the default values, with an empty name.
    if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !layers_[layer].state) return info;
    const Layer& l = layers_[layer];
    info.name = l.state->name;
    info.normalizedTime = l.normalizedTime;
    info.speed = StateSpeed(*l.state);
    float clipLength = l.state->clip ? l.state->clip->length() : 0;
    // A clip of 2 seconds at speed 0.5 takes 4. Near speed 0 the plain clip length is given, which
    // avoids dividing by zero. The animator's own speed_ is not counted.
    info.length = std::abs(info.speed) > 1e-6f ? clipLength / std::abs(info.speed) : clipLength;
    info.loop = l.state->clip && l.state->clip->loop();
    return info;
}

int Animator::Parameter(const std::string& name, AnimatorController::ParameterType type) const {
    int i = controller_ ? controller_->ParameterIndex(name) : -1;
    // A parameter of another type is refused like an unknown one, because values_ holds plain
    // floats and cannot tell them apart.
    if (i < 0 || controller_->parameters()[i].type != type)
        throw std::invalid_argument("Animator of \"" + gameObject().name() + "\": no parameter \"" + name +
                                    "\" of that type");
    return i;
}

void Animator::SetFloat(const std::string& name, float value) {
    values_[Parameter(name, AnimatorController::ParameterType::Float)] = value;
}
float Animator::GetFloat(const std::string& name) const {
    return values_[Parameter(name, AnimatorController::ParameterType::Float)];
}
void Animator::SetInteger(const std::string& name, int value) {
    // Stored as a float, which is exact for whole numbers up to 16777216 in size.
    values_[Parameter(name, AnimatorController::ParameterType::Int)] = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
    return static_cast<int>(values_[Parameter(name, AnimatorController::ParameterType::Int)]);
}
void Animator::SetBool(const std::string& name, bool value) {
    values_[Parameter(name, AnimatorController::ParameterType::Bool)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
    return values_[Parameter(name, AnimatorController::ParameterType::Bool)] != 0;
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    using Mode = AnimatorController::Condition::Mode;
    // All conditions must hold; a transition with none passes, and an unknown parameter makes it
    // fail.
    for (const auto& c : t.conditions) {
        int i = controller_->ParameterIndex(c.parameter);
        if (i < 0) return false;
        float v = values_[i];
        bool ok = false;
        switch (c.mode) {
        case Mode::Greater:
            ok = v > c.threshold;
            break;
        case Mode::Less:
            ok = v < c.threshold;
            break;
        case Mode::Equals:
            ok = v == c.threshold;
            break;
        case Mode::NotEqual:
            ok = v != c.threshold;
            break;
        case Mode::If:
            ok = v != 0;
            break;
        case Mode::IfNot:
            ok = v == 0;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Sample(const Layer& layer) {
    const AnimationClip* clip = layer.state ? layer.state->clip.get() : nullptr;
    if (!clip) return;
    float t = layer.normalizedTime;
    // A loop keeps only the fraction, so 2.25 shows 0.25 and exactly 1 shows the start. Other
    // clips hold their last pose past 1.
    t = clip->loop() ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    clip->Sample(gameObject(), t * clip->length());
}

void Animator::UpdateAnimator() {
    Advance(updateMode_ == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Advance(float seconds) {
    if (!controller_) return;
    Ref<GameObject> guard(gameObject());
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& layer = layers_[i];
        // Transitions may chain through states of no length; a handful per frame is plenty.
        for (int hops = 0; hops < 8 && layer.state; ++hops) {
            const AnimatorController::State& state = *layer.state;
            const AnimationClip* clip = state.clip.get();
            float length = clip ? clip->length() : 0;
            float before = layer.normalizedTime;
            float after = before;
            // Only the first hop spends the frame's time; states entered in the same frame are
            // shown at their start. For example, 0.1 seconds at state speed 2 on a clip of 0.5
            // seconds adds 0.4.
            if (hops == 0 && length > 0) after += seconds * speed_ * StateSpeed(state) / length;
            // Playing backwards stops at the start, while forwards the time may count past 1, so
            // an exit time above 1 can still be reached.
            if (clip && !clip->loop()) after = std::max(after, 0.0f);
            layer.normalizedTime = after;
            // The pose first, then the events, so that what an event changes stays changed this frame.
            Sample(layer);
            // Sampling can run custom setters and switch objects on or off, so the object and the
            // state are checked again.
            if (!guard || !layer.state) return;
            if (clip && length > 0) {
                bool includeStart = layer.fresh;
                if (clip->loop() && after >= before) {
                    // Split the step at every wrap so that each cycle's events fire.
                    float from = before;
                    // From 0.75 to 2.25 with a length of 2, this fires 1.5 to 2 and then 0 to 2,
                    // and the call below fires 0 to 0.5. At most four wraps are split per step.
                    for (int cycles = 0; std::floor(from) < std::floor(after) && cycles < 4; ++cycles) {
                        clip->FireEvents(gameObject(), (from - std::floor(from)) * length, length,
                                         includeStart);
                        if (!guard) return;
                        // Time 0 of a new cycle has not fired yet; the cycle before ended at the
                        // clip's length.
                        includeStart = true;
                        from = std::floor(from) + 1;
                    }
                    float base = std::floor(from);
                    clip->FireEvents(gameObject(), (from - base) * length,
                                     std::min(after - base, 1.0f) * length, includeStart);
                } else if (clip->loop()) {
                    // Backwards, the events fired are those of the cycle the step began in: 1.25
                    // to 0.75 covers 0.25 down to 0.
                    float base = std::floor(before);
                    clip->FireEvents(gameObject(), (before - base) * length,
                                     std::max(after - base, 0.0f) * length, includeStart);
                } else {
                    float from = std::clamp(before, 0.0f, 1.0f) * length;
                    float to = std::clamp(after, 0.0f, 1.0f) * length;
                    // A clip held at its end no longer moves and has nothing to fire, but a state
                    // just entered still fires the events at its starting time.
                    if (from != to || includeStart) clip->FireEvents(gameObject(), from, to, includeStart);
                }
                if (!guard) return;
            } else if (clip && layer.fresh) {
                // A clip of no length fires its events at time 0 once per entry.
                clip->FireEvents(gameObject(), 0, 0, true);
                if (!guard) return;
            }
            layer.fresh = false;
            if (layer.state != &state) break; // an event played another state

            const AnimatorController::Transition* taken = nullptr;
            // The first transition that passes wins, so their order in the state is their
            // priority.
            for (const auto& t : state.transitions) {
                bool timeOk = !t.hasExitTime || (length <= 0 ? true : layer.normalizedTime >= t.exitTime);
                // A loop leaves only in the step that crosses the exit time within its cycle: with
                // 0.75, a step from 1.7 to 1.8 crosses 1.75. A clip that does not loop stays past
                // its exit time, so its conditions may come true later.
                if (t.hasExitTime && clip && clip->loop() && length > 0)
                    timeOk =
                        before < t.exitTime + std::floor(before) && after >= t.exitTime + std::floor(before);
                if (timeOk && ConditionsHold(t)) {
                    taken = &t;
                    break;
                }
            }
            if (!taken) break;
            // The next hop samples the new state in this same frame. If no such state is found,
            // the layer is left without one and the loop ends.
            Enter(layer, controller_->FindState(taken->to, static_cast<int>(i)), 0);
        }
    }
}
