// Clears the menus' process-wide state before each test.
#include "foundation/ButtonWithSound.h"
#include "menus/AudioControl.h"
#include "menus/CarPictureStudio.h"
#include "menus/CarSelectPaneNew.h"
#include "menus/GaragePane.h"
#include "menus/Loader.h"
#include "menus/LoadingOverlay.h"
#include "menus/LoadingWindow.h"
#include "menus/MainSettings.h"
#include "menus/MenuArt.h"
#include "menus/MenuController.h"
#include "menus/OptionsPane.h"
#include "menus/PaneSwipeNew.h"
#include "menus/PopupGPS.h"
#include "menus/PopupNoNet.h"
#include "menus/SeasonSelectPane.h"
#include "menus/StagePictures.h"
#include "menus/StageSelectPane.h"
#include "race/RaceCurtain.h"
#include "support/EngineTest.h"

namespace {

// The outer lambda is called on the spot, so the reset is registered during static initialisation,
// before main runs any test. Its return value only gives the constant something to hold.
const bool registered = [] {
    // The instance pointers are set to null and nothing is deleted through them, so a test cannot
    // reach a screen left by the one before. A new static in the menus that outlives a test needs
    // its own line here.
    EngineTest::AddProcessStateReset([] {
        menus::SeasonSelectPane::ResetState();
        menus::SeasonSelectPane::instance = nullptr;
        menus::StageSelectPane::instance = nullptr;
        menus::StageSelectPane::prevSelectedTierNum = 0;
        menus::CarSelectPaneNew::instance = nullptr;
        menus::MenuController::instance = nullptr;
        // A handler left in this event would still be called when a later test raises it.
        menus::MenuController::backEvent.Clear();
        menus::GaragePane::instance = nullptr;
        menus::OptionsPane::instance = nullptr;
        menus::Loader::ResetState();
        menus::MainSettings::instance = nullptr;
        menus::LoadingOverlay::instance = nullptr;
        menus::LoadingOverlay::actionAfterFade = nullptr;
        menus::LoadingWindow::instance = nullptr;
        menus::AudioControl::instance = nullptr;
        menus::PopupGPS::instance = nullptr;
        menus::PopupNoNet::hasBeenIgnored = false;
        // A test that ends during a code-driven move of the strip leaves this flag true.
        menus::PaneSwipeNew::autoSetEnabled = false;
        menus::CarPictureStudio::Reset();
        menus::CarPictureStudio::instance = nullptr;
        menus::StagePictures::Reset();
        race::RaceCurtain::instance = nullptr;
        ButtonWithSound::soundPlayer = nullptr;
    });
    return true;
}();

}  // namespace
