/*
 * Polls input each frame and raises an event on the frame a press begins. The component lives on
 * an object under the persistent anchor, and static state keeps a second one from being created.
 */
#include "foundation/EscapeButtonListener.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "foundation/EventExtensions.h"
#include "foundation/PersistentAnchor.h"

void EscapeButtonListener::Create() {
    // A listener whose engine has gone (tests) counts as none.
    if ((created_ && listener_) ||
        engine::Application::platform() == engine::RuntimePlatform::IPhone) {
        return;
    }
    engine::GameObject* object =
        engine::GameObject::Create("EscapeListener", &PersistentAnchor::Get());
    object->AddComponent<EscapeButtonListener>();
    listener_ = object;
    created_ = true;
}

void EscapeButtonListener::ResetState() {
    created_ = false;
    listener_.reset();
    // EscapeButtonHandler still holds its old id after this, so its Init subscribes again only
    // once its own ResetState has run.
    EscapeEvent.Clear();
}

void EscapeButtonListener::Update() {
    // The back key, or a gamepad's B or Back.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
        engine::Input::GetButtonDown("Cancel")) {
        // Both inputs going down in the same frame raise one event.
        EventExtensions::EventExtensions::Fire(EscapeEvent);
    }
}
