#pragma once
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/AnimatorController.h"

// What an animator reports about the state a layer is in.
struct AnimatorStateInfo {
    std::string name;
    float length = 0;         // seconds the state takes at its speed (the clip's length over its speed)
    float normalizedTime = 0; // 0 at the start, 1 at the end; keeps counting past 1 (loops, held ends)
    float speed = 1;          // the state's speed with its multiplier parameter
    bool loop = false;
    // Whether the state has this name.
    bool IsName(const std::string& stateName) const { return name == stateName; }
};

// Plays the states of an animator controller on its object and children: each layer is in one state whose
// clip it samples every frame (after the late update), moving on by the transitions at a clip's end. Game
// code plays states by name, sets parameters and reads the current state's length and time. Deactivating
// the object returns the animator to its starting states.
class Animator : public Component {
public:
    // Which clock drives the animator.
    enum class UpdateMode { Normal, UnscaledTime };
    // Play's default for normalizedTime: keep the time when the state is already playing, else start.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    // The controller.
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Sets the controller and starts its default states.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Playback speed of every layer (0 stands still).
    float speed() const { return speed_; }
    // Sets the playback speed.
    void SetSpeed(float speed) { speed_ = speed; }
    // Which clock drives the animator.
    UpdateMode updateMode() const { return updateMode_; }
    // Game time (stops while the game is paused) or real time.
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

    // Switches a layer (-1: the first layer that has it) to a state at a normalised time; an unknown state
    // throws std::invalid_argument naming it.
    void Play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);
    // Whether a layer has a state of this name.
    bool HasState(int layer, const std::string& state) const;
    // What a layer is playing.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Sets a float parameter; an unknown name throws.
    void SetFloat(const std::string& name, float value);
    // A float parameter; an unknown name throws.
    float GetFloat(const std::string& name) const;
    // Sets an int parameter; an unknown name throws.
    void SetInteger(const std::string& name, int value);
    // An int parameter; an unknown name throws.
    int GetInteger(const std::string& name) const;
    // Sets a bool parameter; an unknown name throws.
    void SetBool(const std::string& name, bool value);
    // A bool parameter; an unknown name throws.
    bool GetBool(const std::string& name) const;
    // Returns every layer to its starting state and the parameters to their starting values.
    void Rebind();
    // Advances by seconds of its clock and samples (the interface module calls this every frame).
    void Advance(float seconds);
    // Advances by this frame's time of its clock.
    void UpdateAnimator();

protected:
    void OnAttached() override;
    void OnLiveChanged(bool live) override;
    void OnDetached() override;

private:
    struct Layer {
        const AnimatorController::State* state = nullptr;
        float normalizedTime = 0;
        bool fresh = true; // nothing of the state has played yet
    };
    int Parameter(const std::string& name, AnimatorController::ParameterType type) const;
    float StateSpeed(const AnimatorController::State& state) const;
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void Enter(Layer& layer, const AnimatorController::State* state, float normalizedTime);
    void Sample(const Layer& layer);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Layer> layers_;
    std::vector<float> values_;
    float speed_ = 1;
    UpdateMode updateMode_ = UpdateMode::Normal;
};
