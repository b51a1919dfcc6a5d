/*
 * Copies a stage into its menu item and refreshes the title, track line and picture that are
 * present. The display names come from a fixed table that TrackLine joins with the direction.
 */
#include "menus/TrackSelectInfo.h"

#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"
#include "menus/StagePictures.h"

namespace menus {

std::string_view TrackSelectInfo::TrackDisplayName(setup::TrackInfo::Track track) {
    using Track = setup::TrackInfo::Track;
    switch (track) {
        case Track::Monza:
            return "蒙扎";
        case Track::Canyon:
            return "峡谷";
        case Track::Country:
            return "乡村";
        case Track::Desert:
            return "沙漠";
        case Track::Test:
            return "测试赛道";
    }
    // Reached only by a value outside the listed tracks, which then reads as Monza.
    return "蒙扎";
}

std::string TrackSelectInfo::TrackLine(setup::TrackInfo::Track track, bool reversed) {
    return std::string(TrackDisplayName(track)) + (reversed ? " · 逆向" : " · 正向");
}

void TrackSelectInfo::Fill(const setup::TrackSelectInfo& info) {
    stage = info;
    if (titleLabel) {
        titleLabel->SetText(info.displayName);
    }
    if (trackName) {
        trackName->SetText(TrackLine(info.track, info.isReverse));
    }
    // The material is kept even when there is no picture, because TrackSelectPane shows it in its
    // own overview.
    overviewMat = StagePictures::Material(info.track, info.isReverse);
    if (picture && overviewMat) {
        picture->SetSharedMaterial(overviewMat);
    }
}

}  // namespace menus
