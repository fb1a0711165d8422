#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AnimationClip.h"

// The states an animator can be in, defined in code: named states holding clips, per layer; parameters
// (float, int, bool) that game code sets; transitions that leave a state at the end of its clip (or at
// another point of it) or as soon as their conditions hold. One controller may serve many animators.
class AnimatorController {
public:
    // Kind of a parameter.
    enum class ParameterType { Float, Int, Bool };
    // A named value game code sets on the animator.
    struct Parameter {
        std::string name;
        ParameterType type;
        float defaultValue;
    };
    // A test of a parameter.
    struct Condition {
        enum class Mode { Greater, Less, Equals, NotEqual, If, IfNot } mode;
        std::string parameter;
        float threshold = 0;
    };
    // A way out of a state.
    struct Transition {
        std::string to;
        bool hasExitTime = true;
        float exitTime = 1; // normalised time of the state at which it leaves
        std::vector<Condition> conditions;
    };
    // A named state.
    struct State {
        std::string name;
        int layer = 0;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
        std::string speedParameter; // a float parameter multiplied into the speed (negative plays backwards)
        std::vector<Transition> transitions;
    };

    // An empty controller.
    explicit AnimatorController(std::string name);
    // The controller's name.
    const std::string& name() const { return name_; }
    // Adds a state; the first state of a layer is the one the layer starts in.
    State& AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, int layer = 0);
    // Chooses the state a layer starts in; an unknown state throws.
    void SetDefaultState(const std::string& name, int layer = 0);
    // Adds a parameter with its starting value.
    void AddParameter(const std::string& name, ParameterType type, float defaultValue = 0);
    // Adds a transition between two states of a layer; unknown states throw.
    Transition& AddTransition(const std::string& from, const std::string& to, bool hasExitTime = true,
                              float exitTime = 1, int layer = 0);

    // The state of a layer by name, or nullptr.
    const State* FindState(const std::string& name, int layer) const;
    // The state a layer starts in, or nullptr.
    const State* DefaultState(int layer) const;
    // Number of layers (the highest layer with a state, plus one).
    int layerCount() const { return static_cast<int>(defaults_.size()); }
    // The parameters.
    const std::vector<Parameter>& parameters() const { return parameters_; }
    // Index of a parameter, or -1.
    int ParameterIndex(const std::string& name) const;

private:
    State* Find(const std::string& name, int layer);
    std::string name_;
    std::vector<std::unique_ptr<State>> states_;
    std::vector<const State*> defaults_;
    std::vector<Parameter> parameters_;
};
