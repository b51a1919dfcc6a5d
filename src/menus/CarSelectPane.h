#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/IEscapeBackable.h"
#include "menus/Pane.h"
#include "setup/CarModel.h"

namespace engine {
class GameObject;
class Material;
class RendererComponent;
class TextMesh;
}  // namespace engine
namespace vehicle {
class CarDetails;
}

namespace menus {

class CarStatsDisplay;

// The older car pane: one car at a time with left and right arrows (wrapping at both ends),
// four paint buttons, three segmented stat bars and a dot per car. Showing a car shows its
// picture (CarPictureStudio) in the paint last chosen for it; choosing a paint remembers it. Select
// writes the race's car (three opponents) and goes on to the track pane; back returns to the older
// title.
class CarSelectPane : public Pane, public IEscapeBackable {
public:
    // Scene settings, one entry per car.
    std::vector<engine::Ref<vehicle::CarDetails>> carDetails;
    std::vector<setup::CarModel> carModels;
    engine::Ref<engine::TextMesh> carNameDisplay;
    engine::Ref<CarStatsDisplay> carStatsDisplay;
    engine::Ref<engine::GameObject> selectButton;
    std::vector<engine::Ref<engine::RendererComponent>> skinButtonRenderers;
    std::shared_ptr<engine::Material> skinButtonSelectedMat;
    std::shared_ptr<engine::Material> skinButtonUnselectedMat;
    std::vector<engine::Ref<engine::RendererComponent>> dots;
    std::shared_ptr<engine::Material> dotGray;
    std::shared_ptr<engine::Material> dotGreen;

    CarSelectPane();
    void Toggle(bool enable) override;
    void OnDisable() override;

    void SelectCar(int n);
    void SetSkin(int s);
    void ChangeSkinAction(int s);
    void CarLeftAction();
    void CarRightAction();
    void SelectAction();
    void BackAction();
    void EscapeButtonAction() override;

    int currentCarNum() const { return currentCarNum_; }
    int currentSkinNum() const { return currentSkinNum_; }

private:
    int carCount() const { return static_cast<int>(carDetails.size()); }

    int currentCarNum_ = -1;
    int currentSkinNum_ = 0;
    engine::Ref<engine::RendererComponent> currentSkinButtonRenderer_;
    bool registered_ = false;
};

}  // namespace menus
