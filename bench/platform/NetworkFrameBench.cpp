// Frame times while the network is busy: the longest and the mean frame of a small scene with
// no request, with a request whose server never answers, and with 1 MB downloads running back
// to back. The transfer thread does the network work, so the busy cases should stay within a
// millisecond of the idle one. Frames are paced a millisecond apart (outside the timing) so
// the network runs alongside, as it would between real frames.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/NetworkSystem.h"
#include "engine/platform/WebRequest.h"

namespace {

constexpr int kFrames = 1000;
constexpr int kObjects = 200;
constexpr int kBodyBytes = 1024 * 1024;

// A little work per object and frame, so a frame is more than the loop.
class Spinner final : public engine::Component {
public:
    void Update() override { angle_ = angle_ * 0.999f + 0.5f; }

private:
    float angle_ = 0.0f;
};

// A TCP listener on 127.0.0.1. Stalling: connections wait in the backlog, never read or
// answered. Serving: a thread answers every request with kBodyBytes.
class LocalServer {
public:
    explicit LocalServer(bool serve) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(socket_, 16) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        if (serve) {
            thread_ = std::thread([this] { Serve(); });
        }
    }
    ~LocalServer() {
        stop_ = true;
        ::shutdown(socket_, SHUT_RDWR);
        if (thread_.joinable()) {
            thread_.join();
        }
        ::close(socket_);
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    bool ok() const { return port_ != 0; }

private:
    void Serve() {
        const std::string header =
            "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBodyBytes) +
            "\r\nConnection: close\r\n\r\n";
        const std::string body(kBodyBytes, 'a');
        while (!stop_) {
            const int client = ::accept(socket_, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            std::string request;
            char buffer[1024];
            ssize_t n = 0;
            while (request.find("\r\n\r\n") == std::string::npos &&
                   (n = ::recv(client, buffer, sizeof(buffer), 0)) > 0) {
                request.append(buffer, static_cast<size_t>(n));
            }
            const std::string answer = header + body;
            for (size_t sent = 0; sent < answer.size();) {
                const ssize_t written =
                    ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (written <= 0) {
                    break;
                }
                sent += static_cast<size_t>(written);
            }
            ::close(client);
        }
    }

    int socket_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

enum class Load { Idle, Stall, Downloads };

void FrameTimes(benchmark::State& state, Load load) {
    engine::Engine engine;
    for (int i = 0; i < kObjects; ++i) {
        engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
    }
    engine::NetworkSystem::Instance();
    LocalServer server(load == Load::Downloads);
    if (load != Load::Idle && !server.ok()) {
        state.SkipWithError("no loopback listener");
        return;
    }
    engine::WebRequestOptions options;
    options.timeoutSeconds = 600.0;
    std::shared_ptr<engine::WebRequest> request;
    int downloads = 0;
    const auto next = [&] {
        if (load == Load::Idle || (request && !request->isDone())) {
            return;
        }
        if (request && request->succeeded()) {
            ++downloads;
        }
        request = engine::WebRequest::Get(server.Url(), options);
    };
    next();
    engine.RunFrames(10);  // warm up: starts the scene and the transfer

    double longestUs = 0.0;
    double totalUs = 0.0;
    int frames = 0;
    for (auto _ : state) {
        next();
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(1.0 / 60.0);
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        state.SetIterationTime(us / 1e6);
        longestUs = std::max(longestUs, us);
        totalUs += us;
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (load == Load::Stall && request->isDone()) {
        state.SkipWithError("the stalled request ended during the run");
    }
    state.counters["longest_frame_us"] = longestUs;
    state.counters["mean_frame_us"] = totalUs / std::max(1, frames);
    state.counters["downloads_done"] = downloads;
}

void BM_FramesIdle(benchmark::State& state) {
    FrameTimes(state, Load::Idle);
}
void BM_FramesWhileADownloadStalls(benchmark::State& state) {
    FrameTimes(state, Load::Stall);
}
void BM_FramesWhileMegabyteDownloadsRun(benchmark::State& state) {
    FrameTimes(state, Load::Downloads);
}

BENCHMARK(BM_FramesIdle)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramesWhileADownloadStalls)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramesWhileMegabyteDownloadsRun)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
