/*
 * Records finishers as they come in and, on the first showing, scores the race and plays a timed
 * opening. SetFinished feeds both lines_, the full record, and the row components, and works while
 * the screen is still hidden. Toggle runs Opening once; that stores the scoring in score_, cupsWon
 * and Num, which the cup fill and the doubling button read later. From there the opening is a
 * chain: FillCups starts the cup routine and schedules SlideInGold, which schedules SlideInPlaces.
 */
#include "hud/RaceFinishedOverlay.h"

#include <algorithm>

#include "career/GameTexts.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/StringExtensions.h"
#include "hud/RaceFinishedPlace.h"
#include "race/modes/ModeRules.h"
#include "services/ads/AdColonyInstantVideo.h"
#include "setup/Global.h"

namespace hud {
namespace {

// Limit handed to ShortenTo for a row's name; the copy kept in lines_ stays at full length.
constexpr int kNameLength = 16;

// Scene settings may be left empty, so a null object is skipped.
void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Changes y alone, so the x and z laid out in the scene survive; the tween that follows starts
// from here.
void SetLocalHeight(engine::GameObject& object, float y) {
    glm::vec3 p = object.transform().localPosition();
    p.y = y;
    object.transform().SetLocalPosition(p);
}

// Every renderer of the object and below it clear, then faded in.
void FadeInFromClear(engine::GameObject& object, float seconds) {
    // FadeTo is given only the end alpha, so the start has to be set first.
    for (auto* part : object.GetComponentsInChildren<engine::RendererComponent>(true)) {
        part->SetAlpha(0.0f);
    }
    engine::Tween::FadeTo(object, 1.0f, seconds);
}

}  // namespace

// The strings must match the methodToCall names that ResultScreens gives the buttons
// ("SwapTimesAction", "Double") and the methods named in the CS_TASK and CS_ROUTINE uses below.
// Renaming one side alone breaks the link.
RaceFinishedOverlay::RaceFinishedOverlay() {
    RegisterAction("SwapTimesAction", [this] { SwapTimesAction(); });
    RegisterAction("Double", [this] { Double(); });
    RegisterAction("FillCups", [this] { FillCups(); });
    RegisterRoutine("FillCupsRoutine", [this] { return FillCupsRoutine(); });
    RegisterAction("SlideInGold", [this] { SlideInGold(); });
    RegisterAction("SlideInPlaces", [this] { SlideInPlaces(); });
}

void RaceFinishedOverlay::Awake() {
    gameObject().SetActive(false);
}

void RaceFinishedOverlay::SetFinished(int place, std::string name, bool isPlayer,
                                      std::string totalTime, std::string bestLapTime) {
    // Copied, not moved, because the row below still needs the strings. A second call for the same
    // place adds another line but overwrites the row.
    lines_.push_back({place, name, isPlayer, totalTime, bestLapTime});
    // With four rows, places 0 to 3 have one. A car at place 4 stays in lines_ only, where
    // ToString still lists it.
    if (place < 0 || place >= static_cast<int>(places.size())) {
        return;
    }
    if (RaceFinishedPlace* row = places[static_cast<size_t>(place)].get()) {
        row->Set(StringExtensions::ShortenTo(name, kNameLength), isPlayer, std::move(totalTime),
                 std::move(bestLapTime));
    }
}

// The object is switched on before Opening, which starts tweens and timers on it. opened_ is never
// cleared, so hiding and showing again neither scores the race twice nor replays the opening.
void RaceFinishedOverlay::Toggle(bool enable) {
    gameObject().SetActive(enable);
    if (enable && !opened_) {
        opened_ = true;
        Opening();
    }
}

bool RaceFinishedOverlay::isShowing() const {
    return gameObject().activeInHierarchy();
}

// The "0" goes straight to the label, past the row's isSet check, so rows without a finisher read
// it too.
void RaceFinishedOverlay::ResetForDuel() {
    for (Line& line : lines_) {
        line.totalTime.assign(1, '0');
    }
    for (const auto& row : places) {
        if (row != nullptr && row->timeDisplay != nullptr) {
            row->timeDisplay->SetText("0");
        }
    }
}

void RaceFinishedOverlay::SetForTutorial() {
    tutorialForm_ = true;
    if (raceAgainLabel != nullptr) {
        raceAgainLabel->SetText("continue");
    }
    // The label is switched off on its own as well, which covers a scene where it is not a child
    // of the button.
    ShowObject(backButton, false);
    if (backLabel != nullptr) {
        backLabel->gameObject().SetActive(false);
    }
}

void RaceFinishedOverlay::Opening() {
    using engine::Tween;
    const engine::TweenOptions slideIn{.ease = engine::EaseType::OutCubic};
    // The resting position must be read before the prize is lifted further down, since SlideInGold
    // brings it back to this point.
    if (gold != nullptr) {
        goldInitPos = gold->transform().localPosition();
    }
    // Scoring comes first: cupsWon and score_.prize decide the cup fill and the doubling button.
    ManageScorePrize();
    if (backdrop != nullptr) {
        FadeInFromClear(*backdrop, kFadeSeconds);
    }

    // The rows: one per car, parked off to the side until they slide in.
    const auto& raceData = setup::Global::raceData;
    // Without race data the count is 0 and the first kMinPlaces rows are all hidden.
    placeCount = raceData ? static_cast<int>(raceData->carInfos.size()) : 0;
    // With 2 cars and 4 rows, lastRow is 3 and rows 2 and 3 are hidden; with 4 cars or more the
    // loop does not run.
    const int lastRow = std::min(kMinPlaces, static_cast<int>(places.size())) - 1;
    for (int i = std::max(placeCount, 0); i <= lastRow; ++i) {
        if (places[static_cast<size_t>(i)] != nullptr) {
            places[static_cast<size_t>(i)]->Hide();
        }
    }
    for (const auto& row : places) {
        if (row != nullptr) {
            glm::vec3 p = row->transform().localPosition();
            p.x = kPlacesOffsideX;
            row->transform().SetLocalPosition(p);
        }
    }
    if (timeLabel != nullptr) {
        timeLabel->SetText(std::string(
            career::GameTexts::Get(race::ModeRules::For(setup::Global::gameMode).resultHeader())));
    }

    // The bottom bar fades in.
    ShowObject(continueObj, true);
    ShowObject(raceAgainObj, !setup::Global::isTrialRace);
    if (continueLabel != nullptr) {
        continueLabel->gameObject().SetActive(true);
    }
    for (const auto* button : {&continueObj, &raceAgainObj}) {
        if (*button != nullptr) {
            FadeInFromClear(**button, kFadeSeconds);
        }
    }

    // The top bar: the caption slides in, the frame fades in, the cups' outlines rise.
    if (positionLabel != nullptr) {
        // The target is zero because the caption rests at the origin of its slot; it starts one
        // unit to the side.
        positionLabel->transform().SetLocalPosition(kCaptionStart);
        Tween::MoveTo(*positionLabel, glm::vec3(0.0f), kSlideSeconds, slideIn);
    }
    if (gold != nullptr) {
        SetLocalHeight(*gold, kGoldLiftedY);
    }
    if (borderBar != nullptr) {
        // Resets the tint to white as well as clearing the alpha, which FadeInFromClear would not
        // do.
        for (auto* part : borderBar->GetComponentsInChildren<engine::RendererComponent>(true)) {
            part->material()->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        }
        Tween::FadeTo(*borderBar, 1.0f, kFadeSeconds);
    }
    // winCups and winCupsFull pair up by index; the filled cups stay off until FillCupsRoutine
    // shows them.
    for (size_t i = 0; i < winCups.size(); ++i) {
        if (i < winCupsFull.size()) {
            ShowObject(winCupsFull[i], false);
        }
        if (winCups[i] == nullptr) {
            continue;
        }
        SetLocalHeight(*winCups[i], kCupStartY);
        engine::TweenOptions rise = slideIn;
        // With three cups the last one starts at 0.2 s and arrives at 0.7 s, just as FillCups is
        // due.
        rise.delaySeconds = kCupStaggerSeconds * static_cast<float>(i);
        rise.axes = engine::kAxisY;
        Tween::MoveTo(*winCups[i], glm::vec3(0.0f), kSlideSeconds, rise);
    }
    ComponentScheduler::Schedule(*this, CS_TASK(RaceFinishedOverlay::FillCups),
                                 kFillCupsAfterSeconds);

    for (const auto& object : startCam) {
        ShowObject(object, false);
    }
    // The second prize needs a rewarded video.
    ShowObject(DoubleAD, static_cast<bool>(rewardedVideo) && score_.prize > 0);
    if (ads::AdColonyInstantVideo* offer = ads::AdColonyInstantVideo::instance.get()) {
        offer->CheckVideo();
    }
    // Looks at the lines reported so far, so the player's finish must arrive before the first
    // showing to count here.
    ShowObject(winHooks, PlayerWon());
}

bool RaceFinishedOverlay::PlayerWon() const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [](const Line& line) { return line.isPlayer && line.place == 0; });
}

// Num is the amount Double pays again. It is 0 in the tutorial, where Double uses
// StageScore::kTutorialPrize instead.
void RaceFinishedOverlay::ManageScorePrize() {
    score_ = StageScore::ManageScorePrize();
    cupsWon = score_.cupsWon;
    Num = score_.tutorial ? 0 : score_.prize;
    ShowPrize(score_.prize);
    // A race outside the career pays nothing and shows no prize.
    ShowObject(gold, score_.scored);
}

void RaceFinishedOverlay::ShowPrize(int amount) {
    if (gold == nullptr) {
        return;
    }
    if (auto* label = gold->GetComponentInChildren<engine::TextMesh>(true)) {
        label->SetText("+" + std::to_string(amount));
    }
}

// The wait for the prize does not depend on cupsWon, so the timing stays the same for no cups and
// for three.
void RaceFinishedOverlay::FillCups() {
    ComponentScheduler::StartRoutine(*this, CS_ROUTINE(RaceFinishedOverlay::FillCupsRoutine));
    ComponentScheduler::Schedule(*this, CS_TASK(RaceFinishedOverlay::SlideInGold),
                                 kGoldAfterFillSeconds);
}

engine::Routine RaceFinishedOverlay::FillCupsRoutine() {
    // Capped at the number of cup icons; with no cups won the loop ends at once.
    const int count = std::min(cupsWon, static_cast<int>(winCupsFull.size()));
    for (int i = 0; i < count; ++i) {
        ShowObject(winCupsFull[static_cast<size_t>(i)], true);
        co_await engine::WaitSeconds(kFillCupSeconds);
    }
}

void RaceFinishedOverlay::SlideInGold() {
    if (gold != nullptr) {
        engine::Tween::MoveTo(*gold, goldInitPos, kSlideSeconds,
                              {.ease = engine::EaseType::OutCubic});
    }
    // Scheduled even without a prize object, otherwise the rows would stay parked.
    ComponentScheduler::Schedule(*this, CS_TASK(RaceFinishedOverlay::SlideInPlaces),
                                 kPlacesAfterGoldSeconds);
}

void RaceFinishedOverlay::SlideInPlaces() {
    for (size_t i = 0; i < places.size(); ++i) {
        if (places[i] == nullptr) {
            continue;
        }
        // The delay follows the index, so a missing row leaves its gap in the stagger. Only x
        // moves, which keeps each row's height.
        engine::TweenOptions slide{.delaySeconds = kPlaceStaggerSeconds * static_cast<float>(i),
                                   .ease = engine::EaseType::OutCubic,
                                   .axes = engine::kAxisX};
        engine::Tween::MoveTo(places[i]->gameObject(), glm::vec3(0.0f), kSlideSeconds, slide);
    }
}

void RaceFinishedOverlay::SwapTimesAction() {
    // This flag and each row's showingTotal start out true and flip together here; changing one
    // elsewhere would put header and rows out of step.
    showingTotalTimes = !showingTotalTimes;
    if (timeLabel != nullptr) {
        timeLabel->SetText(
            std::string(career::GameTexts::Get(showingTotalTimes ? "总时间" : "最佳圈速")));
    }
    const int rows = std::min(placeCount, static_cast<int>(places.size()));
    for (int i = 0; i < rows; ++i) {
        if (RaceFinishedPlace* row = places[static_cast<size_t>(i)].get()) {
            row->showingTotal = !row->showingTotal;
            row->RefreshDisplay();
        }
    }
}

void RaceFinishedOverlay::Double() {
    if (!rewardedVideo) {
        return;
    }
    // The video may end after this screen is gone, so the callback holds a Ref and tests it before
    // use.
    const engine::Ref<RaceFinishedOverlay> self(this);
    rewardedVideo([self] {
        if (!self) {
            return;
        }
        if (self->score_.tutorial) {
            setup::Global::ChangeGoldCount(StageScore::kTutorialPrize);
            self->ShowPrize(2 * StageScore::kTutorialPrize);
        } else {
            // Adds the prize once more while the label shows the sum: with Num at 300, 300 is
            // added and the label reads "+600".
            setup::Global::ChangeGoldCount(self->Num);
            self->ShowPrize(2 * self->Num);
        }
        // Done only in the callback, so a video that is broken off leaves the button for another
        // try.
        ShowObject(self->DoubleAD, false);
    });
}

// Places are written as stored, counted from 0, so a winning player reads "0 You [player] ..."; no
// lines give an empty string.
std::string RaceFinishedOverlay::ToString() const {
    std::string text;
    for (const Line& line : lines_) {
        if (!text.empty()) {
            text.append(" | ");
        }
        text.append(std::to_string(line.place)).append(" ").append(line.name);
        if (line.isPlayer) {
            text.append(" [player]");
        }
        text.append(" ").append(line.totalTime).append(" ").append(line.bestLapTime);
    }
    return text;
}

}  // namespace hud
