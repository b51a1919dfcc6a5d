/*
 * Tests two scene effects: a billboard that copies the camera's rotation, and the merging of mesh
 * parts by material. The merging test builds a small tree with AddPart, measures it with LookOf,
 * adds the combining component, runs one frame and measures again. The two looks must agree in
 * bounds and vertex count while the number of draws falls. Each measurement covers enabled
 * renderers only, so parts that are switched off drop out of it.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineTest.h"
#include "vehicle/CameraFacingBillboard.h"
#include "vehicle/CombineChildren.h"
#include "vehicle/MainCam.h"

namespace {

using engine::math::Euler;

class SceneEffectsTest : public EngineTest {
protected:
    static std::shared_ptr<engine::Material> MakeMaterial(const char* name) {
        return std::make_shared<engine::Material>(std::string_view("Standard"), name);
    }
    // Position, rotation and scale are relative to the parent, so parts nested under a turned or
    // scaled object inherit its transform. The returned renderer lets the caller switch the part
    // off afterwards.
    engine::MeshRenderer* AddPart(engine::Transform& parent, glm::vec3 at, glm::vec3 euler,
                                  glm::vec3 scale, std::shared_ptr<engine::Mesh> mesh,
                                  std::vector<std::shared_ptr<engine::Material>> materials) {
        auto* go = engine::GameObject::Create("Part", &parent);
        go->transform().SetLocalPosition(at);
        go->transform().SetLocalEulerAngles(euler);
        go->transform().SetLocalScale(scale);
        auto* renderer = go->AddComponent<engine::MeshRenderer>(std::move(mesh));
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }
    // What the enabled renderers under root draw: the world box around the vertices of every
    // drawn sub-mesh, how many vertices those are and how many draws (material slots).
    struct Look {
        engine::Bounds bounds;
        size_t vertices = 0;
        int draws = 0;
    };
    // Walks material slots rather than sub-meshes, as a sub-mesh without a slot is not drawn. With
    // one material on the two-part mesh, only its first sub-mesh is counted.
    static Look LookOf(const engine::GameObject& root) {
        Look look;
        // Stays false until the first point, which seeds the box. Growing a default box instead
        // could pull in a point that no vertex has.
        bool any = false;
        for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
            const engine::Mesh* mesh = r->mesh().get();
            if (!r->enabled() || mesh == nullptr) {
                continue;
            }
            const glm::mat4& toWorld = r->transform().localToWorldMatrix();
            for (size_t slot = 0; slot < r->sharedMaterials().size(); ++slot) {
                ++look.draws;
                // A slot beyond the last sub-mesh draws the last one again: with one sub-mesh and
                // two materials, slot 1 gives min(1, 0) = 0. Its vertices then count twice, once
                // for each draw.
                const int sub = std::min(static_cast<int>(slot), mesh->subMeshCount() - 1);
                const std::vector<uint32_t>& tri = mesh->GetTriangles(sub);
                // Counts distinct indices, so corners shared by triangles count once: 0,1,2 and
                // 0,2,3 give four vertices, not six.
                look.vertices += std::set<uint32_t>(tri.begin(), tri.end()).size();
                for (uint32_t i : tri) {
                    const glm::vec3 p = glm::vec3(toWorld * glm::vec4(mesh->vertices()[i], 1.0f));
                    if (any) {
                        look.bounds.Encapsulate(p);
                    } else {
                        look.bounds = engine::Bounds(p, glm::vec3(0.0f));
                        any = true;
                    }
                }
            }
        }
        return look;
    }
};

// The sign has to take over the camera's rotation, not turn towards the camera's position. The
// camera stands off to one side of the sign, so the two would give different results.
TEST_F(SceneEffectsTest, BillboardTurnsTheWayTheRaceCameraLooks) {
    auto* camObject = engine::GameObject::Create("RaceCamera");
    camObject->AddComponent<engine::Camera>();
    camObject->AddComponent<vehicle::MainCam>();
    auto* sign = engine::GameObject::Create("Sign");
    sign->transform().SetPosition({10.0f, 2.0f, -4.0f});
    sign->AddComponent<vehicle::CameraFacingBillboard>();
    const glm::vec3 rotations[] = {
        {0.0f, 0.0f, 0.0f}, {0.0f, 135.0f, 0.0f}, {20.0f, -60.0f, 0.0f}, {-15.0f, 200.0f, 10.0f}};
    for (const glm::vec3& euler : rotations) {
        camObject->transform().SetPositionAndRotation({0.0f, 5.0f, 3.0f}, Euler(euler));
        RunFrames(1);
        EXPECT_TRUE(SameRotation(sign->transform().rotation(), Euler(euler), 1e-5f))
            << euler.x << " " << euler.y << " " << euler.z;
        EXPECT_TRUE(Near(sign->transform().position(), {10.0f, 2.0f, -4.0f}));
    }
}

TEST_F(SceneEffectsTest, CombiningMergesByMaterialAndKeepsTheLook) {
    auto red = MakeMaterial("Red");
    auto grey = MakeMaterial("Grey");
    // A mesh of two sub-meshes: a box and a quad.
    auto twoPart = engine::Mesh::Combine(
        {{engine::Mesh::Box({1, 1, 1}).get(), 0, glm::mat4(1.0f)},
         {engine::Mesh::Quad(2, 2).get(), 0, glm::translate(glm::mat4(1.0f), {0, 2, 0})}},
        false);
    // The two-material case depends on this split: each of the two slots needs a sub-mesh of its
    // own.
    ASSERT_EQ(twoPart->subMeshCount(), 2);

    // The expected draws cover everything under the root after merging; the combined children are
    // only the root's direct children that carry the combined name.
    struct Case {
        const char* what;
        bool ownRenderer;  // the object itself draws a part
        int materialsPerPart;
        int expectedDraws;
        int combinedChildren;
    };
    // With one material the result lands on the root's own renderer, so no child appears. With
    // two, each material gets a child: three visible parts with two slots each go from six draws
    // to two.
    const Case cases[] = {
        {"one material", false, 1, 1, 0},
        {"one material, own renderer", true, 1, 1, 0},
        {"two materials", false, 2, 2, 2},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        auto* root = engine::GameObject::Create("Scenery");
        // Moves each case 50 further along x. Together with the turn and the scale of 2 below,
        // this makes a mix-up of local and world space show in the bounds.
        root->transform().SetPosition({x += 50.0f, 1.0f, 3.0f});
        root->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        root->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        std::vector<std::shared_ptr<engine::Material>> materials = {red};
        if (c.materialsPerPart == 2) {
            materials.push_back(grey);
        }
        // Here the root already has a renderer, whose mesh must end up in the merged result
        // together with the parts: four draws become one.
        if (c.ownRenderer) {
            root->AddComponent<engine::MeshRenderer>(engine::Mesh::Box({0.5f, 3.0f, 0.5f}), red);
        }
        AddPart(root->transform(), {3, 0, 0}, {0, 45, 0}, {1, 1, 1}, twoPart, materials);
        auto* mid = engine::GameObject::Create("Group", &root->transform());
        mid->transform().SetLocalPosition({0, 0, 4});
        mid->transform().SetLocalEulerAngles({10, 0, 0});
        // The negative y scale gives the matrix a negative determinant, which reverses the winding
        // of the triangles.
        AddPart(mid->transform(), {-2, 1, 0}, {0, 0, 90}, {1, -1, 1},  // mirrored
                engine::Mesh::Box({1, 2, 3}), materials);
        AddPart(mid->transform(), {0, 0, 2}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, twoPart, materials);
        // A hidden part stays out.
        AddPart(root->transform(), {0, 40, 0}, {0, 0, 0}, {1, 1, 1}, engine::Mesh::Box(), materials)
            ->SetEnabled(false);

        // Measured before the component exists. The disabled part sits 40 up locally, 80 in the
        // world at scale 2, so merging it by mistake would move the bounds far beyond the
        // tolerance.
        const Look before = LookOf(*root);
        auto* combine = root->AddComponent<vehicle::CombineChildren>();
        EXPECT_TRUE(combine->generateTriangleStrips);
        // The merge is expected within this frame; the second look is valid only after it.
        RunFrames(1);

        const Look after = LookOf(*root);
        EXPECT_TRUE(Near(after.bounds.center, before.bounds.center, 1e-3f)) << c.what;
        EXPECT_TRUE(Near(after.bounds.extents, before.bounds.extents, 1e-3f)) << c.what;
        // Equal counts mean that merging neither dropped vertices nor joined those of different
        // parts.
        EXPECT_EQ(after.vertices, before.vertices) << c.what;
        EXPECT_EQ(after.draws, c.expectedDraws) << c.what;
        int children = 0;
        for (engine::Transform* child : root->transform().children()) {
            children += child->gameObject().name() == vehicle::CombineChildren::kCombinedName;
        }
        EXPECT_EQ(children, c.combinedChildren) << c.what;
        // In the case without an own renderer, the component must have added one to the root.
        if (c.materialsPerPart == 1) {
            auto* own = root->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(own, nullptr) << c.what;
            EXPECT_TRUE(own->enabled());
            EXPECT_EQ(own->sharedMaterial(), red);
        } else {
            for (engine::Transform* child : root->transform().children()) {
                if (child->gameObject().name() != vehicle::CombineChildren::kCombinedName) {
                    continue;
                }
                // An identity placement under the root means that the merged vertices are already
                // in the root's space; another offset or scale would be applied on top of them.
                EXPECT_TRUE(Near(child->localPosition(), glm::vec3(0.0f)));
                EXPECT_TRUE(Near(child->localScale(), glm::vec3(1.0f)));
                auto* merged = child->gameObject().GetComponent<engine::MeshRenderer>();
                ASSERT_NE(merged, nullptr);
                // Compares pointers: the merged renderer must share the original material object,
                // not a copy.
                EXPECT_TRUE(merged->sharedMaterial() == red || merged->sharedMaterial() == grey);
            }
        }
    }
}

}  // namespace
