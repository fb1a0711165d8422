#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {
#if defined(__linux__)
// Takes ALSA's own error lines and drops them: on a machine without a sound card it prints several lines of
// its configuration search, where the game's one warning says all that matters.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Quietens ALSA's error printer before SDL's ALSA driver starts. ALSA is looked up at run time, as SDL's
// driver does, so a build or a machine without it works the same; the library stays loaded, and SDL's
// driver shares it (and the quiet printer).
void SilenceAlsaErrorPrinter() {
#if defined(__linux__)
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&IgnoreAlsaError);
#endif
}

std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}
} // namespace

AudioSystem::AudioSystem() {
    if (Engine::headless()) return;
    SilenceAlsaErrorPrinter();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No sound: SDL audio could not start: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = AudioMixer::kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kOutputChannels;
    want.samples = 1024;
    want.callback = &AudioSystem::DeviceCallback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Debug::LogWarning(std::string("No sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioSystem::DeviceCallback(void* self, unsigned char* stream, int bytes) {
    auto* system = static_cast<AudioSystem*>(self);
    int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kOutputChannels);
    system->mixer_.Render(reinterpret_cast<float*>(stream), frames);
}

void AudioSystem::EndFrame() {
    double seconds = Time::unscaledDeltaTime();
    // The mixer is told where each sound stands before this frame's time is added: a cue started in this
    // frame is published at its first sample (the frame's time has not passed for it yet), and the mixer
    // keeps its own continuous position for the sounds it already plays.
    PublishSources();
    // Globally paused sounds keep their positions.
    if (!AudioListener::pause())
        for (AudioSource* source : Registry())
            source->Advance(seconds);
    if (device_ != 0) return;

    // Without a device nobody hears the mix: the frame's share is mixed only when its level is asked for.
    pendingFrames_ += seconds * AudioMixer::kOutputRate;
    unmixedFrames_ = static_cast<int>(pendingFrames_);
    pendingFrames_ -= unmixedFrames_;
    if (unmixed_) skippedMix_ = true;
    unmixed_ = true;
}

float AudioSystem::lastPeak() {
    if (!unmixed_) return lastPeak_;
    unmixed_ = false;
    // After frames that were never mixed the mixer takes every sound up where its source now plays.
    if (skippedMix_) mixer_.Restart();
    skippedMix_ = false;
    scratch_.resize(static_cast<size_t>(unmixedFrames_) * AudioMixer::kOutputChannels);
    mixer_.Render(scratch_.data(), unmixedFrames_);
    float peak = 0;
    for (float v : scratch_)
        peak = std::max(peak, std::abs(v));
    lastPeak_ = peak;
    return lastPeak_;
}

void AudioSystem::PublishSources() {
    AudioMixer::Snapshot& s = mixer_.BeginPublish();
    s.masterVolume = AudioListener::volume();
    s.masterPause = AudioListener::pause();
    for (AudioSource* source : Registry()) {
        if (!source->isPlaying() && !source->paused()) continue;
        const auto& clip = source->clip();
        AudioMixer::Voice v;
        v.id = source->instanceId();
        v.buffer = clip->buffer();
        v.channels = clip->channels();
        v.frequency = clip->frequency();
        v.frames = clip->samples();
        v.position = source->position();
        v.seekVersion = source->seekVersion();
        v.gain = source->mute() ? 0.0f : source->volume();
        v.pitch = source->pitch();
        v.loop = source->loop();
        v.running = source->isPlaying();
        s.voices.push_back(std::move(v));
    }
    mixer_.Publish();
}

void AudioSystem::Reset() {
    AudioListener::Reset();
    pendingFrames_ = 0;
    lastPeak_ = 0;
    unmixed_ = false;
    skippedMix_ = true;
    PublishSources();
}

void AudioSystem::Register(AudioSource& source) {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), &source) == r.end()) r.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(Registry(), &source);
}

const std::vector<AudioSource*>& AudioSystem::sources() {
    return Registry();
}

void Audio::Install() {
    if (Engine::FindSystem<AudioSystem>()) return;
    Engine::AddSystem(std::make_unique<AudioSystem>(), AudioSystem::kOrder);
}

bool Audio::hasDevice() {
    auto* system = Engine::FindSystem<AudioSystem>();
    return system && system->hasDevice();
}

float Audio::lastOutputPeak() {
    auto* system = Engine::FindSystem<AudioSystem>();
    return system ? system->lastPeak() : 0.0f;
}
