/*
 * Keeps one shared object behind a flag and a safe reference; Get goes through Create first, which
 * reuses the object while it lives.
 */
#include "foundation/PersistentAnchor.h"

engine::Transform& PersistentAnchor::Get() {
    Create();
    return anchor_->transform();
}

void PersistentAnchor::Create() {
    if (created_ && anchor_ && !anchor_->isBeingDestroyed()) {
        return;
    }
    engine::GameObject* object = engine::GameObject::Create("PersistentAnchor");
    engine::DontDestroyOnLoad(object);
    anchor_ = object;
    created_ = true;
}

void PersistentAnchor::Reset() {
    created_ = false;
    anchor_.reset();
}
