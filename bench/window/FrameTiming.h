#pragma once

// What the window benchmarks time in a frame: a wrapper around the GL backend that clocks
// its parts, percentiles, and the process's memory.

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "engine/render/Renderer.h"

namespace bench_window {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Times the GL backend's parts of a frame: BeginFrame opens the render system's pass and
// EndFrame closes it (the buffer swap, where the software rasteriser finishes); DrawCamera is
// the draw submission. What lies between them and is not submission is culling and sorting.
// The shadow map and pictures drawn off the screen are passed on untimed.
class TimingRenderer : public engine::Renderer {
public:
    explicit TimingRenderer(std::unique_ptr<engine::Renderer> inner) : inner_(std::move(inner)) {}

    void BeginFrame(int width, int height, const engine::FrameLighting& lighting) override {
        begin_ = Clock::now();
        submit_ = 0.0;
        items_ = 0;
        inner_->BeginFrame(width, height, lighting);
    }
    void DrawShadowMap(const glm::mat4& lightViewProjection,
                       const std::vector<engine::DrawItem>& casters) override {
        inner_->DrawShadowMap(lightViewProjection, casters);
    }
    void DrawCamera(const engine::CameraPass& pass,
                    const std::vector<engine::DrawItem>& items) override {
        const Clock::time_point start = Clock::now();
        inner_->DrawCamera(pass, items);
        submit_ += Seconds(Clock::now() - start);
        items_ += items.size();
    }
    bool ReadPixels(engine::Image& out) override { return inner_->ReadPixels(out); }
    bool DrawToImage(const engine::CameraPass& pass, const std::vector<engine::DrawItem>& items,
                     engine::Image& out) override {
        return inner_->DrawToImage(pass, items, out);
    }
    void EndFrame() override {
        const Clock::time_point start = Clock::now();
        inner_->EndFrame();
        const Clock::time_point end = Clock::now();
        present_ = Seconds(end - start);
        render_ = Seconds(end - begin_);
    }

    double render_ = 0.0;   // the render system's whole pass
    double submit_ = 0.0;   // draw calls and uploads
    double present_ = 0.0;  // swap
    size_t items_ = 0;      // drawn this frame, every camera

private:
    std::unique_ptr<engine::Renderer> inner_;
    Clock::time_point begin_;
};

inline double Percentile(std::vector<double> v, double p) {
    if (v.empty()) {
        return 0.0;
    }
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * (v.size() - 1) + 0.5)];
}

// A line of /proc/self/status in megabytes ("VmHWM:" the peak, "VmRSS:" now).
inline double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0) {
            return std::stod(line.substr(key.size())) / 1024.0;
        }
    }
    return 0.0;
}

// CPU time of the whole process (every thread, the rasteriser's workers too), seconds.
inline double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

inline double PeakRssMegabytes() {
    return StatusMegabytes("VmHWM:");
}

}  // namespace bench_window
