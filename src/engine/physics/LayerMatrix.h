#pragma once

#include <array>
#include <cstdint>

class btCollisionObject;
class btCollisionShape;

namespace engine {

// Which of the 32 layers collide, one mask per layer, kept symmetric; all collide at first.
// On top of it the rule for a pair of Bullet objects: their layers must meet (a body counts
// with the layers of all its parts), a trigger meets anything, and two solids only meet if
// the simulation moves one of them. Parts of two bodies are matched child by child through
// Bullet's compound callbacks, which carry no context: they read the newest world's matrix.
class LayerMatrix {
public:
    LayerMatrix();
    ~LayerMatrix();
    LayerMatrix(const LayerMatrix&) = delete;
    LayerMatrix& operator=(const LayerMatrix&) = delete;

    // False, and nothing changes, for a layer out of range.
    bool SetIgnore(int layer1, int layer2, bool ignore);
    // Layers that collide with the given one, one bit each; none for a layer out of range.
    uint32_t Mask(int layer) const;
    bool Collide(int layer1, int layer2) const;
    // Whether Bullet may make contacts between the two objects.
    bool AllowsPair(const btCollisionObject* a, const btCollisionObject* b) const;

private:
    static bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b);

    std::array<uint32_t, 32> masks_{};
    static inline const LayerMatrix* current_ = nullptr;
};

}  // namespace engine
