#pragma once

// One object that survives scene loads; process-wide objects (the back-button listener) live
// under it. It is kept through a safe reference, so once its engine has gone (a test tears one
// down) the next Get builds a fresh anchor instead of handing out a dangling transform.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PersistentAnchor {
public:
    // The anchor's transform, created on first use.
    static engine::Transform& Get();
    // Creates the "PersistentAnchor" object unless a live one exists (once per process in the
    // game), and remembers it.
    static void Create();

    static bool created() { return created_; }
    // Forgets the anchor (the object itself is left to its engine).
    static void Reset();

private:
    static inline bool created_ = false;
    static inline engine::Ref<engine::GameObject> anchor_;
};
