/*
 * Runs a small ad SDK on one worker thread: calls come in on the main thread, and Post hands jobs
 * and callbacks to a queue that Run empties. Ads asked for directly go to HouseAdScreen, whose
 * close callback posts the caller's; a Placement paints its picture in a job first and shows it
 * later. A placement and its jobs share a State, so a job can finish after the placement is gone.
 * Placements and the callbacks held by the screen refer back to the HouseAds, which must outlive
 * them.
 */
#include "sdk/HouseAds.h"

#include <future>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/WebOpener.h"
#include "sdk/HouseAdArt.h"
#include "sdk/HouseAdScreen.h"

namespace sdk {
namespace {

bool Online() {
    return engine::DeviceInfo::internetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace

// One placement. What the SDK's thread and the placement share lives in State; its lock is
// held while a notice is made, so once the placement's destructor has taken it no notice
// reaches a listener that is gone.
class HouseAds::Placement final : public AdPlacement {
public:
    struct State {
        std::mutex mutex;
        bool alive = true;
        AdListener listener;
        bool loaded = false;
        int season = 0;
        engine::Image picture;

        // The listener runs with the lock held and the mutex is not recursive, so from inside a
        // notice it must not call IsLoaded or Show, nor destroy the placement.
        template <class F>
        void Notify(F&& notice) {
            std::lock_guard lock(mutex);
            if (alive) {
                notice(listener);
            }
        }
    };

    Placement(HouseAds& owner, AdFormat format, AdListener listener)
        : owner_(owner), format_(format), state_(std::make_shared<State>()) {
        state_->listener = std::move(listener);
    }
    ~Placement() override {
        std::lock_guard lock(state_->mutex);
        state_->alive = false;
    }

    void Load() override {
        // Network and switch are read at the time of the call, and the job works from that answer.
        // Ads switched off fail with the same notice as a missing network, and a failed load uses
        // up a season too.
        const bool online = Online() && owner_.adsEnabled_;
        const int season = owner_.NextSeason();
        owner_.Post([state = state_, online, season] {
            if (!online) {
                state->Notify([](AdListener& l) {
                    if (l.loadFailed) {
                        l.loadFailed(kNoInternet);
                    }
                });
                return;
            }
            // Painted outside the lock, so IsLoaded and Show on the main thread do not have to
            // wait for it.
            engine::Image picture = HouseAdArt::Paint(season);
            {
                std::lock_guard lock(state->mutex);
                state->picture = std::move(picture);
                state->season = season;
                state->loaded = true;
            }
            // Notify takes the lock itself, so the block above must have released it first.
            state->Notify([](AdListener& l) {
                if (l.loaded) {
                    l.loaded();
                }
            });
        });
    }

    bool IsLoaded() const override {
        std::lock_guard lock(state_->mutex);
        return state_->loaded;
    }

    bool Show() override {
        engine::Image picture;
        int season = 0;
        {
            std::lock_guard lock(state_->mutex);
            if (!state_->loaded) {
                return false;
            }
            picture = state_->picture;
            season = state_->season;
        }
        // The close callback may run after the placement is destroyed, so it captures the owner
        // and the state instead of this.
        HouseAds& owner = owner_;
        const bool shown = HouseAdScreen::Get().Open(
            format_, season, picture, [&owner, state = state_](bool rewarded) {
                owner.Post([state, rewarded] {
                    state->Notify([rewarded](AdListener& l) {
                        if (rewarded && l.rewarded) {
                            l.rewarded();
                        }
                        if (l.closed) {
                            l.closed();
                        }
                    });
                });
            });
        // Only an ad that opened uses up the load; after a refusal Show can be tried again with
        // the same picture.
        if (shown) {
            std::lock_guard lock(state_->mutex);
            state_->loaded = false;
        }
        return shown;
    }

private:
    HouseAds& owner_;
    AdFormat format_;
    std::shared_ptr<State> state_;
};

HouseAds::HouseAds(std::string reviewUrl, bool adsEnabled)
    : reviewUrl_(std::move(reviewUrl)),
      adsEnabled_(adsEnabled),
      stop_(std::make_shared<networking::ManualResetEvent>(false)) {
    // The queue gets its stop signal before the thread can start waiting in Dequeue, so that the
    // destructor's Set can end that wait.
    jobs_.SetShutdownWaitHandle(stop_);
    thread_ = std::thread([this] { Run(); });
}

HouseAds::~HouseAds() {
    stop_->Set();
    thread_.join();
}

// The stop signal is checked before each Dequeue, so jobs still queued once the loop sees it are
// dropped and their callbacks are not made.
void HouseAds::Run() {
    while (!stop_->WaitOne(std::chrono::milliseconds(0))) {
        std::function<void()> job = jobs_.Dequeue();
        if (job) {
            job();
        }
    }
}

void HouseAds::Post(std::function<void()> job) {
    jobs_.Enqueue(std::move(job));
}

// Waits for a marker job queued behind the earlier ones. It must not be called from a callback,
// where the SDK's thread would wait for itself.
void HouseAds::Flush() {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> flushed = done->get_future();
    Post([done] { done->set_value(); });
    flushed.wait();
}

void HouseAds::ShowInsertAd(int adId, float delaySeconds, Callback closed) {
    if (!adsEnabled_) {
        if (closed) {
            Post(std::move(closed));
        }
        return;
    }
    HouseAdScreen& screen = HouseAdScreen::Get();
    const int season = NextSeason();
    screen.After(delaySeconds, [this, &screen, adId, season, closed = std::move(closed)] {
        // The copy of report given to the screen and the one kept for a refusal share this
        // callback. A refused ad is reported as closed, so the caller is not left waiting.
        auto done = std::make_shared<Callback>(closed);
        const auto report = [this, done](bool /*rewarded*/) {
            Post([done] {
                if (*done) {
                    (*done)();
                }
            });
        };
        if (!screen.Open(AdFormat::Interstitial, season, HouseAdArt::Paint(season), report)) {
            engine::LogWarning("[HouseAds] interstitial " + std::to_string(adId) +
                               " not shown: another ad is up");
            report(false);
        }
    });
}

void HouseAds::ShowAVideo(int adId, Callback rewarded) {
    if (!adsEnabled_) {
        return;
    }
    const int season = NextSeason();
    // Unlike an interstitial, a refused video makes no callback, and neither does one closed
    // before its end.
    const bool shown =
        HouseAdScreen::Get().Open(AdFormat::RewardedVideo, season, HouseAdArt::Paint(season),
                                  [this, rewarded = std::move(rewarded)](bool earned) {
                                      if (earned && rewarded) {
                                          Post(rewarded);
                                      }
                                  });
    if (!shown) {
        engine::LogWarning("[HouseAds] video " + std::to_string(adId) +
                           " not shown: another ad is up");
    }
}

std::string HouseAds::Query(std::string_view code) {
    if (code == kReviewQuery) {
        return reviewUrl_.empty() ? "0" : "1";
    }
    return "0";
}

void HouseAds::Command(std::string_view code) {
    if (code == kReviewCommand) {
        engine::WebOpener::OpenURL(reviewUrl_);
        return;
    }
    engine::LogWarning("[HouseAds] unknown command " + std::string(code));
}

void HouseAds::SignIn(std::function<void(bool signedIn)> answer) {
    if (answer) {
        Post([answer = std::move(answer)] { answer(false); });
    }
}

std::unique_ptr<AdPlacement> HouseAds::CreatePlacement(const std::string& /*unitId*/,
                                                       AdFormat format, AdListener listener) {
    return std::make_unique<Placement>(*this, format, std::move(listener));
}

}  // namespace sdk
