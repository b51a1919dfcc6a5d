#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/IEscapeBackable.h"
#include "menus/Pane.h"

namespace engine {
class GameObject;
class Material;
class RendererComponent;
class TextMesh;
}  // namespace engine

namespace menus {

class TrackSelectInfo;

// The older track pane: one button per track (wrapping left and right), the track's name and
// its course from above. Race writes the track into the race the car pane set up (with its
// stage parameter, one lap while training races remain, the Desert's course sizing the field)
// and starts loading; from then on the back button is ignored.
class TrackSelectPane : public Pane, public IEscapeBackable {
public:
    // Scene settings.
    engine::Ref<engine::TextMesh> trackNameDisplay;
    std::vector<engine::Ref<engine::RendererComponent>> buttonRenderers;
    std::shared_ptr<engine::Material> buttonSelectedMat;
    std::shared_ptr<engine::Material> buttonUnselectedMat;
    std::vector<engine::Ref<TrackSelectInfo>> tracks;
    engine::Ref<engine::RendererComponent> trackOverview;
    engine::Ref<engine::GameObject> raceButton;

    TrackSelectPane();
    void Awake() override;
    void Toggle(bool enable) override;
    void OnDisable() override;

    void SelectTrack(int n);
    void TrackLeftAction();
    void TrackRightAction();
    void RaceAction();
    void BackAction();
    void EscapeButtonAction() override;

    int selectedTrackNum() const { return selectedTrackNum_; }
    bool isLoading() const { return isLoading_; }

private:
    // Writes the track into the race and starts loading it.
    void Race();

    int trackCount_ = 0;
    int selectedTrackNum_ = 0;
    engine::Ref<engine::RendererComponent> currentButtonRenderer_;
    bool isLoading_ = false;
    bool registered_ = false;
};

}  // namespace menus
