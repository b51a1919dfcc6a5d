#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextMesh;
}
namespace hud {
class RaceFinishedOverlay;
}

namespace app {

// The results screen's table as text: one line per result line of the overlay on the same
// object ("1. You (player)  03:11:99  best lap 01:02:33"), kept up to date while the screen
// shows, as later finishers still add their lines.
class ResultLinesView : public engine::Component {
public:
    static ResultLinesView* AddTo(hud::RaceFinishedOverlay& overlay, int layer);

    void Update() override;

    engine::TextMesh* table() const { return table_.get(); }

private:
    engine::Ref<hud::RaceFinishedOverlay> overlay_;
    engine::Ref<engine::TextMesh> table_;
};

}  // namespace app
