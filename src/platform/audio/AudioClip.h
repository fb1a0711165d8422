#pragma once
#include <memory>
#include <string>
#include <vector>

// A sound held in memory as float PCM, channels interleaved. Clips are shared between sources as
// std::shared_ptr<AudioClip>; replacing the samples never disturbs a sound that is already being mixed.
class AudioClip {
public:
    // A silent clip of lengthSamples frames; channels and frequency must be positive.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    // A clip that takes over these interleaved samples (their count a whole number of frames) without
    // copying them: a minute of synthesised music is 11 MB.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);

    // The clip's name.
    const std::string& name() const { return name_; }
    // Number of sample frames (samples per channel).
    int samples() const { return samples_; }
    // Number of interleaved channels.
    int channels() const { return channels_; }
    // Sample frames per second.
    int frequency() const { return frequency_; }
    // Length in seconds.
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }
    // Copies samples (interleaved) into the clip from frame offsetSamples on; what does not fit is an error.
    void SetData(const std::vector<float>& data, int offsetSamples = 0);
    // The interleaved samples.
    const std::vector<float>& data() const { return *data_; }

    // Engine use: the current sample buffer, kept alive by whoever mixes it.
    const std::shared_ptr<const std::vector<float>>& buffer() const { return data_; }

    // Use Create.
    AudioClip(std::string name, int samples, int channels, int frequency);
    // Use Create.
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

private:
    std::string name_;
    int samples_;
    int channels_;
    int frequency_;
    std::shared_ptr<const std::vector<float>> data_;
};
