/*
 * Carries each web request from Start to its completion callback. Start lists the request in
 * running_ and submits its transfer to the worker, whose callback posts the outcome to answers_.
 * BeginFrame takes those answers and matches them to running_ by transfer pointer. Forget, used to
 * abort, takes a request off running_, so a late answer for it finds no match and is dropped.
 */
#include "engine/platform/NetworkSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/TransferWorker.h"
#include "engine/platform/WebAddress.h"
#include "engine/platform/WebRequest.h"

namespace engine {

NetworkSystem::NetworkSystem() = default;

NetworkSystem::~NetworkSystem() {
    worker_.reset();  // joins the thread: nothing posts after this
    for (const auto& request : running_) {
        request->onDone_ = nullptr;
        request->Finish(TransferOutcome{WebRequestError::Aborted, "the game shut down", 0, {}});
    }
}

NetworkSystem& NetworkSystem::Instance() {
    Engine& engine = Engine::Get();
    if (auto* system = engine.GetSystem<NetworkSystem>()) {
        return *system;
    }
    return *engine.AddSystem(std::make_unique<NetworkSystem>());
}

void NetworkSystem::Start(const std::shared_ptr<WebRequest>& request) {
    request->system_ = this;
    running_.push_back(request);
    if (std::string problem = WebAddress::Problem(request->url()); !problem.empty()) {
        // Queued like a network answer, so the completion callback runs from BeginFrame and not
        // inside Start.
        Post(request->transfer_, TransferOutcome{WebRequestError::BadAddress, problem, 0, {}});
        return;
    }
    if (!worker_) {
        worker_ = std::make_unique<TransferWorker>(
            [this](std::shared_ptr<Transfer> transfer, TransferOutcome outcome) {
                Post(std::move(transfer), std::move(outcome));
            });
    }
    worker_->Submit(request->transfer_);
}

void NetworkSystem::Post(std::shared_ptr<Transfer> transfer, TransferOutcome outcome) {
    std::lock_guard lock(answersMutex_);
    answers_.push_back(Answer{std::move(transfer), std::move(outcome)});
}

std::shared_ptr<WebRequest> NetworkSystem::Forget(const WebRequest& request) {
    // Set before the wake, so the flag is already up when the thread looks.
    request.transfer_->cancelled.store(true);
    if (worker_) {
        worker_->Wake();
    }
    const auto it = std::find_if(running_.begin(), running_.end(),
                                 [&](const auto& r) { return r.get() == &request; });
    // Not running: it has ended, or BeginFrame took it off, as when a callback aborts its own
    // request.
    if (it == running_.end()) {
        return nullptr;
    }
    std::shared_ptr<WebRequest> kept = std::move(*it);
    running_.erase(it);
    return kept;
}

void NetworkSystem::BeginFrame() {
    // Answers posted while the callbacks below run land in answers_ and wait for the next frame.
    std::vector<Answer> answers;
    {
        std::lock_guard lock(answersMutex_);
        answers.swap(answers_);
    }
    for (Answer& answer : answers) {
        const auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& r) {
            return r->transfer_ == answer.transfer;
        });
        if (it == running_.end()) {
            continue;  // aborted meanwhile
        }
        // Off the list before the callback, which may start or abort other requests.
        const std::shared_ptr<WebRequest> request = std::move(*it);
        running_.erase(it);
        if (request->Finish(std::move(answer.outcome)) && request->onDone_) {
            // Moved to a local, so the call does not run from a member of the request it is given.
            const WebRequest::Completion onDone = std::move(request->onDone_);
            onDone(*request);
        }
    }
}

}  // namespace engine
