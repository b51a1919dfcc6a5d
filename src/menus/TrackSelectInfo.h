#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "setup/TrackSelectInfo.h"

namespace engine {
class Material;
class RendererComponent;
class TextMesh;
}  // namespace engine

namespace menus {

// A stage item of the stage screen (and a track of the older track pane): the stage it starts
// and the labels and picture that show it. Filled with the chosen season's stage when the
// stage screen lays the season out.
class TrackSelectInfo : public engine::Component {
public:
    setup::TrackSelectInfo stage;

    // Scene settings.
    // The stage's name.
    engine::Ref<engine::TextMesh> titleLabel;
    // The track and its direction, as the loading screen's third label repeats it.
    engine::Ref<engine::TextMesh> trackName;
    // The course seen from above.
    engine::Ref<engine::RendererComponent> picture;
    std::shared_ptr<engine::Material> overviewMat;

    // Takes the stage and shows it.
    void Fill(const setup::TrackSelectInfo& info);
    const std::string& displayName() const { return stage.displayName; }

    // "蒙扎 · 逆向" and the like: a track's name and its direction.
    static std::string TrackLine(setup::TrackInfo::Track track, bool reversed);
    static std::string_view TrackDisplayName(setup::TrackInfo::Track track);
};

}  // namespace menus
