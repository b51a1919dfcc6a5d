/*
 * Checks the two-way table between layer names and numbers, and the bit masks built from names.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"

namespace {

using engine::LayerMask;

class LayerMaskTest : public testing::Test {
protected:
    // The name table is static and shared by the whole process, so it is emptied before and after
    // each test to keep names from leaking.
    LayerMaskTest() { LayerMask::ClearNames(); }
    ~LayerMaskTest() override { LayerMask::ClearNames(); }
};

TEST_F(LayerMaskTest, NamesMapToLayersAndMasks) {
    LayerMask::SetLayerName(30, "Car");
    LayerMask::SetLayerName(4, "Water");
    EXPECT_EQ(LayerMask::NameToLayer("Car"), 30);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    // Each known name sets the bit of its layer; the unknown third name adds no bit.
    EXPECT_EQ(LayerMask::GetMask({"Car", "Water", "Nothing"}), (1u << 30) | (1u << 4));

    // Unknown names, empty names and layers outside 0..31 give nothing.
    EXPECT_EQ(LayerMask::NameToLayer("car"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::GetMask({"Nothing"}), 0u);
    LayerMask::SetLayerName(32, "Out");
    LayerMask::SetLayerName(-1, "Out");
    EXPECT_EQ(LayerMask::NameToLayer("Out"), -1);
    EXPECT_EQ(LayerMask::LayerToName(32), "");

    // Renaming and clearing.
    LayerMask::SetLayerName(30, "");
    EXPECT_EQ(LayerMask::NameToLayer("Car"), -1);
    LayerMask::ClearNames();
    EXPECT_EQ(LayerMask::NameToLayer("Water"), -1);
}

}  // namespace
