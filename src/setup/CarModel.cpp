/*
 * Looks up a model's name with the enum value as the table index, so the table must keep the
 * enum's order.
 */
#include "setup/CarModel.h"

#include <array>

namespace setup {
namespace {

constexpr std::array<std::string_view, 17> kModelNames = {
    "Bullet",        "Tsunami",
    "Blaze",         "R18",
    "Sunstorm",      "Vice",
    "FordFiesta",    "Porsche911GT3",
    "BMW328iE36",    "AstonMartinV12VantageGT3",
    "DodgeViper",    "NissanSkyline",
    "FordMustangGT", "ChevroletChevelleSS",
    "PlymouthCuda",  "AudiR10_1",
    "AudiR10_2",
};

}  // namespace

std::string_view ModelName(CarModel model) {
    // A negative value turns into a huge unsigned index, so one comparison rejects both ends.
    const auto index = static_cast<size_t>(model);
    return index < kModelNames.size() ? kModelNames[index] : std::string_view();
}

}  // namespace setup
