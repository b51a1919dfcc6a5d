#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: interleaved float PCM, mono or stereo, at its own sample rate.
// Clips are immutable once made and shared between the sources that play them.
class AudioClip {
public:
    // Throws std::invalid_argument for channels other than 1 or 2, a rate that is not
    // positive, or a sample count that is not a whole number of frames. Non-finite samples
    // are stored as 0 so one bad value cannot poison the mix.
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    float lengthSeconds() const { return static_cast<float>(frames()) / sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    // Channel 1 of a mono clip reads channel 0.
    float Sample(int64_t frame, int channel) const {
        return samples_[static_cast<size_t>(frame * channels_ +
                                            (channel < channels_ ? channel : 0))];
    }

private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
