/*
 * Tests the helpers that create objects from templates or from a component type, and the anchor
 * object that outlives scene loads. The fixture builds one template and also registers it under a
 * path, so the same result can be checked through the pointer and the path forms. The anchor tests
 * then follow a single shared object through a scene load, its destruction and a change of engine.
 * In each of those cases the anchor handed out must be a live object in the current engine.
 */
#include "foundation/CreationHelper.h"

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "foundation/FoundationState.h"
#include "foundation/PersistentAnchor.h"
#include "support/EngineTest.h"

namespace vehicle {
class TiltSteering : public engine::Component {};
// Its type name has "::" inside the angle brackets, which a simple cut at the last "::" would get
// wrong.
template <class T>
class Holder : public engine::Component {};
}  // namespace vehicle

namespace {

class Marker : public engine::Component {};

class CreationHelperTest : public EngineTest {
protected:
    CreationHelperTest() {
        // The template is a function that fills in a new root object. The marker shows that it
        // ran, and the 90 degree turn shows whether spawning keeps the template's rotation.
        plate = std::make_shared<engine::ObjectTemplate>("NamePlate", [](engine::GameObject& root) {
            root.AddComponent<Marker>();
            root.transform().SetLocalRotation(
                glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        });
        engine::Resources::RegisterTemplate("Common/Prefabs/NamePlate", plate);
    }

    engine::TemplatePtr plate;
    // An ordinary scene object, so it is destroyed when another scene is loaded; the anchor test
    // uses it as the opposite of the anchor's child.
    engine::GameObject& parent = *engine::GameObject::Create("Parent");
};

TEST_F(CreationHelperTest, SpawnLocalWithoutParentStaysAtTheSceneRootAtThePosition) {
    engine::GameObject* object = CreationHelper::SpawnLocal(plate, nullptr, {1, 2, 3});
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->transform().parent(), nullptr);
    EXPECT_TRUE(Near(object->transform().position(), {1, 2, 3}));
}

TEST_F(CreationHelperTest, SpawnLocalPlacesUnderTheParentAtALocalPosition) {
    parent.transform().SetPosition({10, 0, 0});
    for (engine::GameObject* object :
         {CreationHelper::SpawnLocal(plate, &parent.transform(), {0, 1, 0}),
          CreationHelper::SpawnLocal("Common/Prefabs/NamePlate", &parent.transform(), {0, 1, 0})}) {
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->transform().parent(), &parent.transform());
        EXPECT_TRUE(Near(object->transform().localPosition(), {0, 1, 0}));
        // The given position is local: (0, 1, 0) under a parent at (10, 0, 0) ends up at (10, 1,
        // 0). Had it been taken as a world position, this would be (0, 1, 0).
        EXPECT_TRUE(Near(object->transform().position(), {10, 1, 0}));
        EXPECT_NE(object->GetComponent<Marker>(), nullptr);
    }
}

TEST_F(CreationHelperTest, TypedFormsReturnTheComponent) {
    Marker* local = CreationHelper::SpawnLocal<Marker>(plate, &parent.transform(), {});
    Marker* byPath = CreationHelper::SpawnLocal<Marker>("Common/Prefabs/NamePlate", nullptr, {});
    Marker* world = CreationHelper::Spawn<Marker>(plate, {5, 0, -5});
    Marker* worldByPath = CreationHelper::Spawn<Marker>("Common/Prefabs/NamePlate", {0, 0, 7});
    ASSERT_NE(local, nullptr);
    ASSERT_NE(byPath, nullptr);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(worldByPath, nullptr);
    EXPECT_TRUE(Near(world->transform().position(), {5, 0, -5}));
    EXPECT_EQ(world->transform().parent(), nullptr);
    // The template's own rotation is kept.
    EXPECT_TRUE(SameRotation(world->transform().rotation(),
                             glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))));
    EXPECT_TRUE(Near(worldByPath->transform().position(), {0, 0, 7}));
    // A component the template does not carry.
    EXPECT_EQ(CreationHelper::Spawn<vehicle::TiltSteering>(plate, {}), nullptr);
}

// A missing path and an empty template pointer both give null instead of throwing. The typed forms
// also return null when the component is absent, so null alone does not tell a caller which of the
// two went wrong.
TEST_F(CreationHelperTest, AMissingTemplateGivesNull) {
    EXPECT_EQ(CreationHelper::SpawnLocal("No/Such/Prefab", nullptr, {}), nullptr);
    EXPECT_EQ(CreationHelper::SpawnLocal(engine::TemplatePtr{}, nullptr, {}), nullptr);
    EXPECT_EQ(CreationHelper::SpawnLocal<Marker>("No/Such/Prefab", nullptr, {}), nullptr);
    EXPECT_EQ(CreationHelper::Spawn<Marker>("No/Such/Prefab", {}), nullptr);
}

TEST_F(CreationHelperTest, ScriptInstancesAreNamedAfterTheirType) {
    auto* first = CreationHelper::SpawnScriptInstance<vehicle::TiltSteering>(&parent.transform());
    auto* second = CreationHelper::SpawnScriptInstance<vehicle::TiltSteering>(nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each call makes a new object even for the same type, so names are not unique.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "TiltSteering");
    EXPECT_EQ(second->name(), "TiltSteering");
    EXPECT_EQ(first->transform().parent(), &parent.transform());
    EXPECT_EQ(second->transform().parent(), nullptr);
    // Marker lives in an unnamed namespace, and that qualifier is removed from the name as well.
    EXPECT_EQ(CreationHelper::SpawnScriptInstance<Marker>(nullptr)->name(), "Marker");
}

// Works on type names alone, so it needs no engine and no fixture.
TEST(CreationHelperTypeNameTest, KeepsTheUnqualifiedClassName) {
    EXPECT_EQ(CreationHelper::TypeName(typeid(vehicle::TiltSteering).name()), "TiltSteering");
    // Only the qualifier outside the angle brackets is removed; cutting at the last "::" would
    // leave "TiltSteering>".
    EXPECT_EQ(CreationHelper::TypeName(typeid(vehicle::Holder<vehicle::TiltSteering>).name()),
              "Holder<vehicle::TiltSteering>");
    EXPECT_EQ(CreationHelper::TypeName(typeid(int).name()), "int");
}

// ---- the persistent anchor ----

TEST_F(CreationHelperTest, PersistentAnchorIsOneObjectThatSurvivesSceneLoads) {
    // The scene builds nothing, so whatever exists after the load has survived it.
    engine.RegisterScene("Main", [](engine::Scene&) {});
    engine::Transform& anchor = PersistentAnchor::Get();
    EXPECT_EQ(&PersistentAnchor::Get(), &anchor);
    // Create after Get must keep the existing anchor; a second one would leave earlier children
    // under a different object.
    PersistentAnchor::Create();
    EXPECT_EQ(&PersistentAnchor::Get(), &anchor);
    EXPECT_TRUE(PersistentAnchor::created());
    EXPECT_EQ(anchor.gameObject().name(), "PersistentAnchor");
    auto* child = CreationHelper::SpawnScriptInstance<Marker>(&anchor);
    engine::Ref<engine::GameObject> childRef(&child->gameObject());
    engine::Ref<engine::GameObject> sceneObject(&parent);

    engine::SceneManager::LoadScene("Main");
    // Gives the load time to finish before the checks. Afterwards parent refers to a destroyed
    // object, so only its Ref may be used.
    RunFrames(2);
    EXPECT_FALSE(sceneObject);
    // The child survives because it hangs under the anchor, which is how other objects can be kept
    // across scenes.
    EXPECT_TRUE(childRef);
    EXPECT_EQ(&PersistentAnchor::Get(), &anchor);
    EXPECT_EQ(engine::GameObject::Find("PersistentAnchor"), &anchor.gameObject());
}

TEST_F(CreationHelperTest, ADestroyedAnchorIsBuiltAgain) {
    engine::DestroyImmediate(&PersistentAnchor::Get().gameObject());
    engine::Transform& fresh = PersistentAnchor::Get();
    // The new address is not compared with the old one, as a new object may reuse the freed
    // memory. Being alive and found by name is what counts.
    EXPECT_FALSE(fresh.gameObject().isBeingDestroyed());
    EXPECT_EQ(engine::GameObject::Find("PersistentAnchor"), &fresh.gameObject());
}

}  // namespace

// Without the fixture: two engines one after the other, as two tests would have.
TEST(PersistentAnchorAcrossEnginesTest, AnAnchorOfAGoneEngineIsNeverHandedOut) {
    FoundationState::Reset();
    {
        // Goes out of scope at the closing brace and takes its objects with it, so an anchor
        // pointer remembered from this block would dangle in the second engine.
        engine::Engine first;
        PersistentAnchor::Get();
    }
    engine::Engine second;
    engine::Transform& anchor = PersistentAnchor::Get();
    EXPECT_EQ(engine::GameObject::Find("PersistentAnchor"), &anchor.gameObject());
    EXPECT_EQ(anchor.gameObject().name(), "PersistentAnchor");
}
