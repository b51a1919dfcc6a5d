#pragma once

#include "engine/core/Ref.h"
#include "foundation/Touchable.h"

namespace menus {

class TrackSelectPane;

// A track button of the older track pane: plays the button sound and selects its track.
class TrackSelectButton : public Touchable {
public:
    engine::Ref<TrackSelectPane> control;
    int trackNum = 0;

    void OnTouchDown() override;
};

}  // namespace menus
