/*
 * Builds and queries a graph of animation states. One list owns the states, and a linear search on
 * name plus layer finds them, so the same name may appear once in each layer. States come first:
 * choosing a default or adding a transition throws if it names a state that is not there yet.
 * Transitions keep their target as a name, while each layer's starting state is kept as a plain
 * pointer into the owned list.
 */
#include "platform/ui/AnimatorController.h"

#include <stdexcept>

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

AnimatorController::State* AnimatorController::Find(const std::string& name, int layer) {
    for (auto& s : states_)
        if (s->name == name && s->layer == layer) return s.get();
    return nullptr;
}

const AnimatorController::State* AnimatorController::FindState(const std::string& name, int layer) const {
    return const_cast<AnimatorController*>(this)->Find(name, layer);
}

AnimatorController::State&
AnimatorController::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, int layer) {
    if (layer < 0) throw std::invalid_argument("AnimatorController \"" + name_ + "\": negative layer");
    if (Find(name, layer))
        throw std::invalid_argument("AnimatorController \"" + name_ + "\": state \"" + name + "\" exists");
    auto state = std::make_unique<State>();
    state->name = name;
    state->layer = layer;
    state->clip = std::move(clip);
    // Each state has its own allocation, so the returned reference and the pointers in defaults_
    // stay valid when this vector grows.
    states_.push_back(std::move(state));
    // Skipped layers get nullptr: a first state in layer 2 makes three entries, the first two
    // empty.
    if (static_cast<int>(defaults_.size()) <= layer) defaults_.resize(layer + 1, nullptr);
    // Only an empty slot is filled, so a later state never replaces the current default.
    if (!defaults_[layer]) defaults_[layer] = states_.back().get();
    return *states_.back();
}

void AnimatorController::SetDefaultState(const std::string& name, int layer) {
    State* state = Find(name, layer);
    if (!state)
        throw std::invalid_argument("AnimatorController \"" + name_ + "\": no state \"" + name +
                                    "\" in layer " + std::to_string(layer));
    // The index is in range because a state found in this layer means AddState already grew
    // defaults_ to cover it.
    defaults_[layer] = state;
}

void AnimatorController::AddParameter(const std::string& name, ParameterType type, float defaultValue) {
    if (ParameterIndex(name) >= 0)
        throw std::invalid_argument("AnimatorController \"" + name_ + "\": parameter \"" + name +
                                    "\" exists");
    parameters_.push_back({name, type, defaultValue});
}

AnimatorController::Transition& AnimatorController::AddTransition(const std::string& from,
                                                                  const std::string& to, bool hasExitTime,
                                                                  float exitTime, int layer) {
    State* source = Find(from, layer);
    if (!source || !Find(to, layer))
        throw std::invalid_argument("AnimatorController \"" + name_ + "\": transition \"" + from +
                                    "\" -> \"" + to + "\" names an unknown state");
    // The returned reference points into the source state's vector, so finish filling in its
    // conditions before adding another transition to that state.
    source->transitions.push_back({to, hasExitTime, exitTime, {}});
    return source->transitions.back();
}

const AnimatorController::State* AnimatorController::DefaultState(int layer) const {
    return layer >= 0 && layer < layerCount() ? defaults_[layer] : nullptr;
}

int AnimatorController::ParameterIndex(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}
