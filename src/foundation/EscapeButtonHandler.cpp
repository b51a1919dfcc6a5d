/*
 * Keeps a stack of screens and routes each escape event to the top one. Init must run before
 * presses arrive here; the stack holds plain pointers, so a screen must deregister before it is
 * destroyed.
 */
#include "foundation/EscapeButtonHandler.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "foundation/EscapeButtonListener.h"

void EscapeButtonHandler::Init() {
    EscapeButtonListener::Create();
    // A second subscription would handle one press twice.
    if (subscription_ == kNoSubscription) {
        subscription_ = EscapeButtonListener::EscapeEvent.Add(&EscapeButtonHandler::EscapePressed);
    }
}

void EscapeButtonHandler::Register(IEscapeBackable* item) {
    backStack.push_back(item);
}

void EscapeButtonHandler::Deregister(IEscapeBackable* item) {
    // Searches from the oldest entry: with A, B, A, removing A leaves B, A.
    const auto it = std::find(backStack.begin(), backStack.end(), item);
    if (it != backStack.end()) {
        backStack.erase(it);
    }
}

void EscapeButtonHandler::Reset() {
    backStack.clear();
}

void EscapeButtonHandler::EscapePressed() {
    // Tested before the empty stack, so a blocked press cannot quit the game.
    if (!canShowPause) {
        return;
    }
    if (backStack.empty()) {
        engine::Application::Quit();
        return;
    }
    // The entry stays; it leaves when its screen deregisters.
    backStack.back()->EscapeButtonAction();
}

void EscapeButtonHandler::ResetState() {
    backStack.clear();
    canShowPause = true;
    EscapeButtonListener::EscapeEvent.Remove(subscription_);
    subscription_ = kNoSubscription;
}
