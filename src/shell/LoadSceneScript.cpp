#include "shell/LoadSceneScript.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "office/FillBar.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"

namespace {
// Real seconds the loader scene is shown at the least, so the overlay never merely flickers.
constexpr float kMinimumWait = 1;
// The background load's progress while its activation is held back.
constexpr float kLoadedProgress = 0.9f;
} // namespace

void LoadSceneScript::Awake() {
    if (instance) {
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    an = GetComponent<Animator>();
    if (an) an->SetEnabled(false);
    Object::DontDestroyOnLoad(gameObject());
}

void LoadSceneScript::LoadScene(const std::string& s) {
    if (!SceneManager::HasScene(s))
        throw std::invalid_argument("LoadSceneScript: there is no scene named \"" + s + "\"");
    LoadSceneScript* overlay = instance.get();
    if (!overlay || !overlay->isActiveAndEnabled()) {
        Debug::LogWarning("LoadSceneScript: no loading overlay; \"" + s + "\" is loaded at once");
        Time::SetTimeScale(1);
        SceneManager::LoadScene(s);
        return;
    }
    overlay->StartSequence(overlay->LoadSceneSequence(s));
}

Sequence LoadSceneScript::LoadSceneSequence(std::string s) {
    t = 0;
    if (an) {
        an->SetEnabled(true);
        an->Play("LoaderScreenShow", 0, 0);
    }
    if (background) background->SetActive(true);
    co_await Wait::Frame();

    // The cover comes down on real time: leaving a paused race (time scale 0) must not hang here.
    if (an) co_await Wait::Realtime(an->GetCurrentAnimatorStateInfo(0).length);

    if (loading) loading->SetActive(true);
    ShowProgress(0);
    SceneManager::LoadScene(kLoaderScene);
    Time::SetTimeScale(1);
    co_await Wait::Frame();

    std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(s);
    operation->SetAllowSceneActivation(false);
    // The frame in which the load was asked for has already passed when it is counted, so only the frames
    // after it add to the wait: the scene comes no sooner than one second after its load began.
    bool first = true;
    while (!operation->isDone()) {
        if (!first) t += Time::unscaledDeltaTime();
        first = false;
        if (operation->progress() >= kLoadedProgress && t > kMinimumWait)
            operation->SetAllowSceneActivation(true);
        // The bar is full when the scene may come: built and shown for the minimum time.
        ShowProgress(std::min(operation->progress() / kLoadedProgress, t / kMinimumWait));
        co_await Wait::Frame();
    }
    ShowProgress(1);
    co_await Wait::Frame();

    if (loading) loading->SetActive(false);
    if (an) an->Play("LoaderScreenHide", 0, 0);
    co_await Wait::Frame();

    if (an) co_await Wait::Seconds(an->GetCurrentAnimatorStateInfo(0).length);

    if (an) an->SetEnabled(false);
    if (background) background->SetActive(false);
}

void LoadSceneScript::ShowProgress(float progress) {
    if (progressBar) progressBar->SetFilling(std::clamp(progress, 0.0f, 1.0f), 0, 1);
}

void LoadSceneScript::ResetStatics() {
    instance.reset();
}
