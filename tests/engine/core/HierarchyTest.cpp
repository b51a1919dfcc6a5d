/*
 * Checks active state, layers, tags, name paths and component lookup on a three-level object tree.
 * SetUp builds the tree with one probe per object, runs one frame and clears the log, so a test
 * begins with frame 1 spent and each probe updated once. The tests then change the tree and
 * compare the log, where order counts, or the pointers that lookups return. Expected update totals
 * and frame numbers include the frame spent in SetUp.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using Log = std::vector<std::string>;

// Empty component types that exist only to be looked up. Special derives from Marker, so a search
// for Marker has to accept it, while a search for Special must reject a plain Marker.
class Marker : public engine::Component {};
class Special : public Marker {};

class HierarchyTest : public ProbeTest {
protected:
    // Root / Child / Grandchild, each with a probe named after it.
    void SetUp() override {
        engine::Time::SetFixedDeltaTime(1.0f);  // no fixed steps in these short runs
        root = GameObject::Create("Root");
        child = GameObject::Create("Child", &root->transform());
        grandchild = GameObject::Create("Grandchild", &child->transform());
        pr = root->AddComponent<Probe>("root", log);
        pc = child->AddComponent<Probe>("child", log);
        pg = grandchild->AddComponent<Probe>("grandchild", log);
        RunFrames(1);
        // Drops the wake-up, start and first-frame entries, so each test compares only the calls
        // it causes itself.
        log.clear();
    }

    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* grandchild = nullptr;
    Probe* pr = nullptr;
    Probe* pc = nullptr;
    Probe* pg = nullptr;
};

// Deactivating a parent stops the whole subtree with one OnDisable each; a child switched
// off meanwhile stays off when the parent comes back, and repeating a state does nothing.
TEST_F(HierarchyTest, ActivationFollowsTheHierarchy) {
    root->SetActive(false);
    // The repeat must add nothing: a second round of OnDisable calls would make the log six
    // entries long instead of three.
    root->SetActive(false);
    EXPECT_EQ(log, (Log{"root.OnDisable", "child.OnDisable", "grandchild.OnDisable"}));
    // The child's own flag is untouched by its parent; only the combined state, which also needs
    // active ancestors, turns false.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    log.clear();
    RunFrames(3);
    EXPECT_TRUE(log.empty()) << "inactive objects get no per-frame calls";

    grandchild->SetActive(false);  // under an inactive parent: no calls, but remembered
    EXPECT_TRUE(log.empty());
    root->SetActive(true);
    // The grandchild is missing here because its own flag was cleared while the root was off.
    EXPECT_EQ(log, (Log{"root.OnEnable", "child.OnEnable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());

    log.clear();
    RunFrames(1);
    // One update from SetUp plus one from the frame just run gives 2; the three inactive frames
    // added none. The grandchild stays at its SetUp count of 1.
    EXPECT_EQ(pr->updates, 2);
    EXPECT_EQ(pc->updates, 2);
    EXPECT_EQ(pg->updates, 1);

    // Moving an active object under an inactive parent deactivates it.
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    log.clear();
    child->transform().SetParent(&off->transform());
    // Only the child reports, because the grandchild was already inactive through its own flag.
    EXPECT_EQ(log, (Log{"child.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(HierarchyTest, LayersAreZeroToThirtyOne) {
    struct Case {
        int layer;
        int expected;
    };
    // The rows share one object, so their order matters: a layer out of range leaves the 31 set by
    // the third row. Clamping would turn -1 into 0, and masking to five bits would turn 32 into 0,
    // so both would fail here.
    const Case cases[] = {{0, 0}, {8, 8}, {31, 31}, {32, 31}, {-1, 31}, {1000, 31}};
    for (const Case& c : cases) {
        root->SetLayer(c.layer);
        EXPECT_EQ(root->layer(), c.expected) << "after SetLayer(" << c.layer << ")";
    }
}

TEST_F(HierarchyTest, FindByNamePathAndTag) {
    child->SetTag("Player");
    GameObject* other = GameObject::Create("Other");
    other->SetTag("Player");

    struct Case {
        const char* query;
        GameObject* expected;
    };
    // A bare name matches at any depth, as with Grandchild. A query with slashes starts at a root
    // and must name each level, so Root/Grandchild fails for skipping Child.
    const Case byName[] = {{"Root", root},
                           {"Grandchild", grandchild},
                           {"Root/Child", child},
                           {"Root/Child/Grandchild", grandchild},
                           {"Child/Grandchild", nullptr},  // a path starts at a root
                           {"Root/Grandchild", nullptr},
                           {"Nobody", nullptr}};
    for (const Case& c : byName) {
        EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;
    }

    EXPECT_TRUE(child->CompareTag("Player"));
    EXPECT_TRUE(pc->CompareTag("Player"));
    EXPECT_EQ(GameObject::FindWithTag("Player"), child);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"),
              (std::vector<GameObject*>{child, other}));
    // Nobody tagged the root, so this also pins the default tag. The grandchild carries it too,
    // but the root comes first.
    EXPECT_EQ(GameObject::FindWithTag("Untagged"), root);

    // Inactive and dying objects are not found.
    child->SetActive(false);
    EXPECT_EQ(GameObject::Find("Root/Child"), nullptr);
    // The grandchild's own flag is still on; its inactive parent alone hides it.
    EXPECT_EQ(GameObject::Find("Grandchild"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), other);
    // No frame runs after this call, so the object still exists, yet tag lookup must skip it at
    // once. With the child inactive, no tagged object is left to find.
    engine::Destroy(other);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
}

TEST_F(HierarchyTest, ComponentLookupOnObjectChildrenAndParents) {
    auto* rootMarker = root->AddComponent<Marker>();
    auto* special = grandchild->AddComponent<Special>();
    auto* second = grandchild->AddComponent<Marker>();

    EXPECT_EQ(root->GetComponent<Marker>(), rootMarker);
    EXPECT_EQ(child->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(grandchild->GetComponent<Marker>(), special) << "derived types match, in order";
    EXPECT_EQ(grandchild->GetComponents<Marker>(), (std::vector<Marker*>{special, second}));
    EXPECT_EQ(pg->GetComponent<Special>(), special);

    EXPECT_EQ(child->GetComponentInChildren<Marker>(), special);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(),
              (std::vector<Marker*>{rootMarker, special, second}));
    EXPECT_EQ(grandchild->GetComponentInParent<Marker>(), special) << "own object first";
    // The child holds no Marker, so the search climbs to the root. The same climb finds no Special
    // below, since the root's component is a plain Marker.
    EXPECT_EQ(pc->GetComponentInParent<Marker>(), rootMarker);
    EXPECT_EQ(pc->GetComponentInParent<Special>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectsOfType<Special>(), (std::vector<Special*>{special}));

    // Lookups skip inactive objects unless passed true. From the root that leaves one Marker of
    // three, as the other two sit on the grandchild.
    grandchild->SetActive(false);
    EXPECT_EQ(child->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(child->GetComponentInChildren<Marker>(true), special);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
    EXPECT_EQ(GameObject::FindObjectOfType<Special>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Special>(true), special);
}

// Removing a component at run time: it still answers until the end of the frame, then its
// OnDisable and OnDestroy run once and it stops being called and found.
TEST_F(HierarchyTest, ComponentRemovedAtRunTime) {
    auto* extra = child->AddComponent<Probe>("extra", log);
    pr->onUpdate = [&](Probe&) {
        // Frame 3 is the second frame of the run below, because SetUp used frame 1. By then the
        // extra probe has had one full frame.
        if (engine::Time::frameCount() == 3) {
            engine::Destroy(extra);
            EXPECT_TRUE(extra->isBeingDestroyed());
            EXPECT_EQ(child->GetComponents<Probe>().size(), 2u);
        }
    };
    RunFrames(2);
    EXPECT_EQ(child->GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(child->GetComponent<Probe>(), pc);
    // The other probes write to the same log, so only entries starting with the extra probe's
    // prefix are kept, in their original order.
    const Log extraLog = [&] {
        Log mine;
        std::copy_if(log.begin(), log.end(), std::back_inserter(mine),
                     [](const std::string& s) { return s.rfind("extra.", 0) == 0; });
        return mine;
    }();
    EXPECT_EQ(extraLog,
              (Log{"extra.Awake", "extra.OnEnable", "extra.Start", "extra.Update", "extra.Late",
                   "extra.Update", "extra.Late", "extra.OnDisable", "extra.OnDestroy"}));
    RunFrames(1);
    // One update from SetUp, two from the first run and one from the last: removing its neighbour
    // cost this probe no call.
    EXPECT_EQ(pc->updates, 4);
}

}  // namespace
