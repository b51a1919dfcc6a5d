/*
 * Keeps a tree of nodes, each storing its pose relative to its parent and caching its world pose.
 * Setters write local values, after converting world arguments into the parent's space, and
 * MarkDirty then flags the node and everything below it. UpdateWorld rebuilds a flagged pose when
 * it is next read, bringing the parent up to date on the way. Each change also takes a number from
 * one shared counter, so a reader can compare versions to notice movement.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace engine {

namespace {
// One counter serves every transform, so an unchanged LatestVersion means that none was marked
// dirty in between.
uint64_t versionCounter = 0;

uint64_t NextVersion() {
    return ++versionCounter;
}
}  // namespace

uint64_t Transform::LatestVersion() {
    return versionCounter;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// A node without a parent reports 0, since roots have no sibling list here.
int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

// The walk starts at this node, so a transform counts as its own child.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

// Each part is matched against direct children and the first match is final: with two children
// named "a", "a/b" looks under the first alone. An empty path gives this node, and "a/" finds the
// same as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachFromParent() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

// A new parent from this node's own subtree is refused because it would close a loop, and walks
// such as root() would never end.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // A parent that is already torn down would leave this node pointing at a freed object.
    if (newParent == parent_ || newParent == this ||
        (newParent != nullptr &&
         (newParent->IsChildOf(*this) || newParent->gameObject_->destroyed_))) {
        return;
    }
    // Read before detaching, because a stale world pose has to be rebuilt from the old parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent != nullptr) {
        newParent->children_.push_back(this);
    }
    // Otherwise the local values stay as they are, and the node moves with its new parent's space.
    if (worldPositionStays) {
        if (parent_ == nullptr) {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        } else {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = glm::inverse(parent_->rotation()) * worldRot;
            const glm::vec3 ps = parent_->lossyScale();
            // Divided per axis: a world scale of 6 under a parent scale of 2 gives a local 3.
            // Under a parent scale of 0 no local value could restore the world scale, so 0 is
            // stored.
            localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0.0f,
                                    ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                                    ps.z != 0 ? worldScale.z / ps.z : 0.0f);
        }
    }
    // Comes before the callback, so that code reading the pose there gets the new one.
    MarkDirty();
    gameObject_->OnParentChanged();
}

glm::vec3 Transform::localEulerAngles() const {
    return math::EulerAngles(localRotation_);
}

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat q) {
    // Keeps rounding errors from building up when rotations are multiplied again and again.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(math::Euler(degrees));
}

void Transform::MarkDirty() {
    // The whole subtree's world pose changes with this node; hierarchies here are shallow.
    version_ = NextVersion();
    dirty_ = true;
    // Children are visited even if this node was already dirty, since they need a new version for
    // each change.
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

// Const getters call this, so a plain read can write the caches of this node and its ancestors.
void Transform::UpdateWorld() const {
    if (!dirty_) {
        return;
    }
    // Applied right to left: scale, rotation, then translation. Unrotated, with scale 2 and
    // position (5,0,0), the point (1,0,0) lands at (7,0,0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_ != nullptr) {
        world_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        // Multiplied axis by axis, which leaves out the skew a rotated child gets under an
        // unevenly scaled parent; world_ does contain it.
        worldScale_ = parent_->lossyScale() * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    // GLM matrices are stored by column, and the fourth column holds the translation.
    return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

glm::vec3 Transform::eulerAngles() const {
    return math::EulerAngles(rotation());
}

glm::vec3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(glm::vec3 p) {
    SetLocalPosition(parent_ == nullptr ? p : parent_->InverseTransformPoint(p));
}

void Transform::SetRotation(glm::quat q) {
    SetLocalRotation(parent_ == nullptr ? q : glm::inverse(parent_->rotation()) * q);
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(math::Euler(degrees));
}

// Both parts are written before one MarkDirty, so the subtree is walked once instead of twice.
void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat q) {
    if (parent_ == nullptr) {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    } else {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    }
    MarkDirty();
}

glm::vec3 Transform::forward() const {
    return rotation() * math::kForward;
}
glm::vec3 Transform::right() const {
    return rotation() * math::kRight;
}
glm::vec3 Transform::up() const {
    return rotation() * math::kUp;
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 d) const {
    // Rotation alone, so the length is kept; TransformVector applies scale as well.
    return rotation() * d;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const {
    return glm::inverse(rotation()) * d;
}

glm::vec3 Transform::TransformVector(glm::vec3 v) const {
    // With w = 0 the translation drops out, while rotation and scale still apply.
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(glm::vec3 v) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(v, 0.0f));
}

void Transform::Translate(glm::vec3 delta, Space space) {
    // A Self step follows the node's axes but keeps its length in world units, whatever the scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat r = math::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the node's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is kept.
    if (glm::dot(dir, dir) < 1e-12f) {
        return;
    }
    SetRotation(math::LookRotation(dir, worldUp));
}

}  // namespace engine
