/*
 * Lets the player step through the tracks and writes the selected one into a race that already
 * exists in Global::raceData. The buttons and the left and right actions all go through
 * SelectTrack, which keeps the number, the highlight and the labels in step. RaceAction checks the
 * preconditions, Race changes the shared race in place, and isLoading_ then blocks a second start
 * and the escape button.
 */
#include "menus/TrackSelectPane.h"

#include <algorithm>

#include "career/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"
#include "foundation/EscapeButtonHandler.h"
#include "menus/MenuController.h"
#include "menus/TrackSelectInfo.h"
#include "race/modes/ModeRules.h"
#include "setup/Global.h"
#include "setup/RaceData.h"

namespace menus {

namespace {

// The Desert's course 4 is raced alone.
constexpr int kDesertSoloCourse = 4;
// The upper limit on cars for the Desert's other courses.
constexpr size_t kFullField = 4;

}  // namespace

TrackSelectPane::TrackSelectPane() {
    RegisterAction("TrackLeftAction", [this] { TrackLeftAction(); });
    RegisterAction("TrackRightAction", [this] { TrackRightAction(); });
    RegisterAction("RaceAction", [this] { RaceAction(); });
    RegisterAction("BackAction", [this] { BackAction(); });
}

void TrackSelectPane::Awake() {
    // The count is taken once, here; until then it is 0 and SelectTrack refuses every number.
    trackCount_ = static_cast<int>(tracks.size());
    SelectTrack(0);
}

void TrackSelectPane::Toggle(bool enable) {
    Pane::Toggle(enable);
    // registered_ pairs each Register with one Deregister, so toggling twice the same way changes
    // nothing.
    if (enable && !registered_) {
        EscapeButtonHandler::Register(this);
        registered_ = true;
    } else if (!enable && registered_) {
        EscapeButtonHandler::Deregister(this);
        registered_ = false;
    }
}

void TrackSelectPane::OnDisable() {
    // Covers a pane that is disabled without Toggle(false), so the handler does not keep a pointer
    // to it.
    if (registered_) {
        EscapeButtonHandler::Deregister(this);
        registered_ = false;
    }
}

void TrackSelectPane::SelectTrack(int n) {
    if (n < 0 || n >= trackCount_) {
        return;
    }
    // The old button is reset before the new one is lit, so choosing the same track again leaves
    // it highlighted.
    if (currentButtonRenderer_) {
        currentButtonRenderer_->SetSharedMaterial(buttonUnselectedMat);
    }
    if (static_cast<size_t>(n) < buttonRenderers.size() && buttonRenderers[n]) {
        buttonRenderers[n]->SetSharedMaterial(buttonSelectedMat);
        currentButtonRenderer_ = buttonRenderers[n];
    }
    selectedTrackNum_ = n;
    const TrackSelectInfo* info = tracks[static_cast<size_t>(n)].get();
    if (info != nullptr) {
        if (trackNameDisplay) {
            trackNameDisplay->SetText(info->displayName());
        }
        if (trackOverview && info->overviewMat) {
            trackOverview->SetSharedMaterial(info->overviewMat);
        }
    }
    if (raceButton) {
        raceButton->SetActive(true);
    }
}

void TrackSelectPane::TrackLeftAction() {
    if (trackCount_ > 0) {
        // Adding the count keeps the remainder from going negative: from track 0 of 5, (0 - 1 + 5)
        // % 5 is 4.
        SelectTrack((selectedTrackNum_ - 1 + trackCount_) % trackCount_);
    }
}

void TrackSelectPane::TrackRightAction() {
    if (trackCount_ > 0) {
        SelectTrack((selectedTrackNum_ + 1) % trackCount_);
    }
}

void TrackSelectPane::RaceAction() {
    // Race dereferences raceData and indexes tracks unchecked, so both are tested here.
    if (isLoading_ || selectedTrackNum_ >= trackCount_ || !setup::Global::raceData) {
        return;
    }
    if (MenuController::instance != nullptr) {
        // Race is passed as a callback, so the menu controller decides when it runs; the other
        // callback does nothing.
        MenuController::instance->StartRaceWhenAllowed([this] { Race(); }, [] {});
        return;
    }
    Race();
}

void TrackSelectPane::Race() {
    const TrackSelectInfo* info = tracks[static_cast<size_t>(selectedTrackNum_)].get();
    if (info == nullptr) {
        return;
    }
    setup::RaceData& race = *setup::Global::raceData;
    race.trackInfo = setup::TrackInfo(info->stage.track, info->stage.isReverse);
    race.trackInfo->additionalParam = info->stage.additionalParam;
    // A race from this pane belongs to no career stage, so one left in the shared race is cleared.
    race.careerStage.reset();
    race::ModeRules::ApplyStageParameter(race);
    if (career::PlayerData::trainingRaces > 0) {
        race.trackInfo->lapOverride = 1;
        race.EqualizeOpponents();
    }
    if (info->stage.track == setup::TrackInfo::Track::Desert) {
        const size_t cars = info->stage.additionalParam == kDesertSoloCourse ? 1 : kFullField;
        // The minimum means the field can only shrink: four cars become one on course 4, and a
        // field of two stays two elsewhere.
        race.carInfos.resize(std::min(race.carInfos.size(), cars));
    }
    // Set before the controller is called, so the pane already counts as loading during that call.
    isLoading_ = true;
    if (MenuController::instance != nullptr) {
        MenuController::instance->ContinueFromTrackSelect();
    }
}

void TrackSelectPane::BackAction() {
    if (MenuController::instance != nullptr) {
        MenuController::instance->BackFromTrackSelect();
    }
}

void TrackSelectPane::EscapeButtonAction() {
    if (!isLoading_) {
        BackAction();
    }
}

}  // namespace menus
