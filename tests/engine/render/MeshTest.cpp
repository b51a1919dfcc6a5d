/*
 * Verifies mesh geometry by computing on the vertices, normals and indices that the builders and
 * Combine return. The main measure is the sign of a dot product between a triangle's cross product
 * and its vertex normals, which tells whether the winding and the normals agree. Other tests cover
 * refused triangle lists, bounds under a transform, and merging parts with and without separate
 * sub-meshes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"

using engine::Mesh;

namespace {

struct BuilderCase {
    const char* name;
    // A callable rather than a finished mesh, so nothing is built during static initialisation and
    // each mesh is made inside the test.
    std::function<std::shared_ptr<Mesh>()> build;
    // Full size of the expected bounds, not half extents; a flat shape has 0 on its thin axis,
    // such as y for the plane.
    glm::vec3 size;
};

const BuilderCase kBuilders[] = {
    {"box",
     [] {
         return Mesh::Box({2, 1, 4});
     },
     {2, 1, 4}},
    {"plane", [] { return Mesh::Plane(6, 3, 3, 2); }, {6, 0, 3}},
    {"quad", [] { return Mesh::Quad(2, 0.5f); }, {2, 0.5f, 0}},
    {"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 16); }, {1, 2, 1}},
};

}  // namespace

// Front faces wind clockwise seen from the side they face; in the frame's right-handed
// numbers that makes cross(b - a, c - a) point out of the face, along the vertex normals.
TEST(Mesh, BuildersWindFrontFacesTowardsTheirNormals) {
    for (const BuilderCase& c : kBuilders) {
        // Adds the builder's name to failures inside the loop, which would otherwise not say which
        // row they came from.
        SCOPED_TRACE(c.name);
        const auto mesh = c.build();
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        ASSERT_EQ(n.size(), v.size());
        ASSERT_EQ(mesh->uv().size(), v.size());
        const auto& idx = mesh->GetTriangles(0);
        ASSERT_FALSE(idx.empty());
        ASSERT_EQ(idx.size() % 3, 0u);
        for (size_t i = 0; i < idx.size(); i += 3) {
            ASSERT_LT(idx[i + 2], v.size());
            const glm::vec3 face = glm::cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
            // A triangle without area has a zero cross product, and the direction test below would
            // then say nothing about winding.
            ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
            for (int k = 0; k < 3; ++k) {
                // A positive dot product means less than 90 degrees between the two, so a vertex
                // normal may lean away from the flat face without failing.
                EXPECT_GT(glm::dot(face, n[idx[i + static_cast<size_t>(k)]]), 0.0f)
                    << "triangle " << i / 3 << " faces away from its normals";
            }
        }
        for (const glm::vec3& normal : n) {
            EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f);
        }
        // The length of the difference checks all three axes in one comparison.
        EXPECT_NEAR(glm::length(mesh->bounds().size() - c.size), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(mesh->bounds().center), 0.0f, 1e-5f);
    }
}

TEST(Mesh, RecalculatedNormalsFollowTheWinding) {
    auto box = Mesh::Box();
    // Plain auto makes a copy here. A reference could show the recalculated normals, and the
    // comparison would then pass against itself.
    const auto built = box->normals();
    box->RecalculateNormals();
    // Box corners are not shared between faces, so each vertex keeps its face normal.
    for (size_t i = 0; i < built.size(); ++i) {
        EXPECT_NEAR(glm::length(box->normals()[i] - built[i]), 0.0f, 1e-5f);
    }
}

TEST(Mesh, BadTrianglesAreRefusedAndLeaveTheMeshAlone) {
    auto quad = Mesh::Quad();
    // A refused call must not move the version, so it is recorded before the three attempts.
    const uint64_t version = quad->version();
    // The quad has vertices 0 to 3, so index 4 is one past the end. The next two calls fail for an
    // incomplete triangle and for a sub-mesh that does not exist.
    EXPECT_THROW(quad->SetTriangles({0, 1, 4}), std::out_of_range);
    EXPECT_THROW(quad->SetTriangles({0, 1}), std::out_of_range);
    EXPECT_THROW(quad->SetTriangles({0, 1, 2}, 1), std::out_of_range);
    EXPECT_EQ(quad->version(), version);
    EXPECT_EQ(quad->GetTriangles(0).size(), 6u);
}

TEST(Mesh, BoundsFollowTransformsAsABoxAroundTheTurnedBox) {
    auto box = Mesh::Box({2, 2, 2});
    glm::mat4 m = glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0));
    // The translation is on the left and so applies last: the box turns about its own centre and
    // then moves to x = 10. The other order would swing the centre around the origin.
    m = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0)) * m;
    const engine::Bounds b = box->bounds().Transformed(m);
    EXPECT_NEAR(b.center.x, 10.0f, 1e-5f);
    // The half extents are 1, and after a 45 degree turn the reach along x is cos 45 + sin 45 =
    // 1.414, the square root of 2. The y axis is the axis of rotation, so it stays at 1.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents.z, std::sqrt(2.0f), 1e-5f);
}

TEST(Mesh, CombinePlacesPartsKeepsTheirFacesOutwardAndSplitsSubMeshes) {
    auto box = Mesh::Box();
    auto quad = Mesh::Quad();
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0));
    // A negative scale on one axis mirrors the box and reverses its winding, so Combine has to
    // turn those triangles round again.
    const glm::mat4 mirrored = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
    // Only the first three parts count. The null mesh and the quad's missing sub-mesh 3 are
    // skipped without an error.
    const std::vector<engine::CombineInstance> parts = {{box.get(), 0, moved},
                                                        {box.get(), 0, mirrored},
                                                        {quad.get(), 0, glm::mat4(1.0f)},
                                                        {nullptr, 0, moved},
                                                        {quad.get(), 3, moved}};

    const auto merged = Mesh::Combine(parts);
    EXPECT_EQ(merged->subMeshCount(), 1);
    // A box has 24 vertices and 36 indices, four vertices and two triangles for each of six faces;
    // a quad has 4 and 6.
    EXPECT_EQ(merged->vertices().size(), 24u + 24u + 4u);
    EXPECT_EQ(merged->GetTriangles(0).size(), 36u + 36u + 6u);
    // The moved box is centred at x = 5 and has a half width of 0.5, giving 5.5.
    EXPECT_NEAR(merged->bounds().max().x, 5.5f, 1e-5f);
    // Every triangle still winds towards its normals, the mirrored box included.
    const auto& v = merged->vertices();
    const auto& idx = merged->GetTriangles(0);
    for (size_t i = 0; i < idx.size(); i += 3) {
        const glm::vec3 face = glm::cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
        EXPECT_GT(glm::dot(face, merged->normals()[idx[i]]), 0.0f) << "triangle " << i / 3;
    }

    // Passing false keeps one sub-mesh for each usable part, in input order, so the quad is
    // sub-mesh 2 with its 6 indices.
    const auto split = Mesh::Combine(parts, false);
    ASSERT_EQ(split->subMeshCount(), 3);
    EXPECT_EQ(split->GetTriangles(2).size(), 6u);
}
