/*
 * Builds sound clips and replaces their samples. Both factories check their arguments before
 * constructing, because the constructors divide or multiply by the channel count unchecked. The
 * samples sit in a shared buffer whose contents stay fixed once stored: SetData edits a copy and
 * swaps it in, so whoever took the earlier buffer goes on reading unchanged samples.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    if (lengthSamples < 0 || channels <= 0 || frequency <= 0)
        throw std::invalid_argument("AudioClip \"" + name + "\": " + std::to_string(lengthSamples) +
                                    " samples, " + std::to_string(channels) + " channels at " +
                                    std::to_string(frequency) + " Hz is not a clip");
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    // The channel check must come first, or the modulo could divide by zero. For example, 7 values
    // in 2 channels leave a remainder of 1 and throw; the last test keeps the frame count within
    // int.
    if (channels <= 0 || frequency <= 0 || samples.size() % static_cast<size_t>(channels) != 0 ||
        samples.size() / static_cast<size_t>(channels) > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw std::invalid_argument("AudioClip \"" + name + "\": " + std::to_string(samples.size()) +
                                    " values of " + std::to_string(channels) + " channels at " +
                                    std::to_string(frequency) + " Hz is not a clip");
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

// Members initialise in declaration order, so samples_ reads the vector's size before data_ moves
// it away: 6 values in 2 channels make 3 frames.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(static_cast<int>(samples.size() / static_cast<size_t>(channels))),
      channels_(channels), frequency_(frequency),
      data_(std::make_shared<const std::vector<float>>(std::move(samples))) {}

AudioClip::AudioClip(std::string name, int samples, int channels, int frequency)
    : name_(std::move(name)), samples_(samples), channels_(channels), frequency_(frequency),
      data_(std::make_shared<const std::vector<float>>(
          static_cast<size_t>(samples) * static_cast<size_t>(channels), 0.0f)) {}

void AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
    size_t total = data_->size();
    size_t start = static_cast<size_t>(std::max(offsetSamples, 0)) * static_cast<size_t>(channels_);
    // A clip never grows: 100 stereo frames hold 200 values, so from frame 90 (start 180) at most
    // 20 values fit.
    if (offsetSamples < 0 || start + data.size() > total)
        throw std::invalid_argument("AudioClip \"" + name_ + "\": " + std::to_string(data.size()) +
                                    " values from frame " + std::to_string(offsetSamples) + " do not fit " +
                                    std::to_string(samples_) + " frames of " + std::to_string(channels_) +
                                    " channels");
    // A fresh buffer: the mixer may still be reading the old one.
    auto copy = std::make_shared<std::vector<float>>(*data_);
    std::copy(data.begin(), data.end(), copy->begin() + static_cast<std::ptrdiff_t>(start));
    data_ = std::move(copy);
}
