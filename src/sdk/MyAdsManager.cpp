/*
 * Passes the game's calls to the installed SDK and brings its callbacks back to the main thread. A
 * callback is wrapped so that it only puts the game's action into pending_, and Update of the
 * persistent object runs what has gathered there. Without an SDK, close actions and sign-in
 * answers run before the call returns.
 */
#include "sdk/MyAdsManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "sdk/ChannelSdk.h"

namespace sdk {

void MyAdsManager::Install(ChannelSdk* sdk) {
    sdk_ = sdk;
    // Callbacks of an SDK that is gone have nothing left to call.
    pending_ = std::make_shared<Queue>();
}

void MyAdsManager::EnsureObject() {
    if (engine::GameObject::FindObjectOfType<MyAdsManager>(true) != nullptr) {
        return;
    }
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(object);
    object->AddComponent<MyAdsManager>();
}

// The wrapper moves the action out when called, so it is good for one call. An empty action stays
// an empty function, which lets the SDK see that nobody waits.
std::function<void()> MyAdsManager::ToMainThread(std::function<void()> action) {
    if (!action) {
        return {};
    }
    return [queue = pending_, action = std::move(action)]() mutable {
        try {
            queue->Enqueue(std::move(action));
        } catch (const networking::ObjectDisposedError&) {
            // The game has shut down.
        }
    };
}

void MyAdsManager::ShowInsertAd(MyAdID adID, float delaySeconds,
                                std::function<void()> closeAction) {
    if (sdk_ == nullptr) {
        if (closeAction) {
            closeAction();
        }
        return;
    }
    EnsureObject();
    sdk_->ShowInsertAd(static_cast<int>(adID), delaySeconds, ToMainThread(std::move(closeAction)));
}

void MyAdsManager::ShowAVideo(MyAdID adID, std::function<void()> callback) {
    if (sdk_ == nullptr) {
        return;
    }
    EnsureObject();
    sdk_->ShowAVideo(static_cast<int>(adID), ToMainThread(std::move(callback)));
}

std::string MyAdsManager::Query(std::string_view code) {
    return sdk_ != nullptr ? sdk_->Query(code) : "0";
}

std::string MyAdsManager::QueryFirst(std::string_view code) {
    const std::string answer = Query(code);
    // Without a comma find gives npos and the whole answer is kept: "1,5" gives "1", "0" stays
    // "0".
    return answer.substr(0, answer.find(','));
}

void MyAdsManager::Command(std::string_view code) {
    if (sdk_ != nullptr) {
        sdk_->Command(code);
    }
}

void MyAdsManager::SignIn(std::function<void(bool signedIn)> answer) {
    if (!answer) {
        return;
    }
    if (sdk_ == nullptr) {
        answer(false);
        return;
    }
    EnsureObject();
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
    sdk_->SignIn([queue = pending_, shared](bool signedIn) {
        try {
            queue->Enqueue([shared, signedIn] { (*shared)(signedIn); });
        } catch (const networking::ObjectDisposedError&) {
        }
    });
}

void MyAdsManager::Update() {
    RunPending();
}

void MyAdsManager::RunPending() {
    // The local pointer keeps this queue alive if an action calls Install, which replaces
    // pending_. An empty function ends the loop, so one must not be queued as an action.
    const std::shared_ptr<Queue> queue = pending_;
    while (std::function<void()> action = queue->DequeueNonBlocking()) {
        action();
    }
}

}  // namespace sdk
