/*
 * Builds a small race track in code for the tests that derive from its fixture. Its members create
 * a root object with a controller on it, and the helpers hang buoys and checkpoints under that
 * root and fill a list of cars. StartRace then hands the cars to the controller as the list stands
 * at that moment. From there a test moves cars with PlaceAt, raises checkpoint events with Pass
 * and looks at the outcome through Progress.
 */
#pragma once

// A straight test track for the track-progress tests: buoys 10 m apart along +x under the
// controller, checkpoints without trigger volumes (passes are raised as events), cars as bare
// objects carrying their identity.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/EventExtensions.h"
#include "race/Timer.h"
#include "race/TrackCheckpoint.h"
#include "race/TrackController.h"
#include "support/EngineTest.h"
#include "vehicle/Car.h"

class TrackTest : public EngineTest {
protected:
    static constexpr float kSpacing = 10.0f;

    // The members' initialisers run before this body, so the root and the controller already exist
    // when the tween system is added.
    TrackTest() { engine.AddSystem(std::make_unique<engine::TweenSystem>()); }

    void AddBuoys(int count) {
        for (int i = 0; i < count; ++i) {
            auto* buoy =
                engine::GameObject::Create("Buoy " + std::to_string(i), &root->transform());
            buoy->transform().SetPosition({kSpacing * static_cast<float>(i), 0.0f, 0.0f});
            track->buoys.push_back(&buoy->transform());
        }
    }

    void AddCheckpoints(int count) {
        for (int i = 0; i < count; ++i) {
            auto* object =
                engine::GameObject::Create("Checkpoint " + std::to_string(i), &root->transform());
            track->checkpoints.push_back(object->AddComponent<race::TrackCheckpoint>());
        }
    }

    // Ids start at 0 on each call, so a second call would hand out the same ids again. Called
    // once, it keeps cars[i] and id i in step.
    void AddCars(int count) {
        for (int i = 0; i < count; ++i) {
            auto* car = engine::GameObject::Create("Car " + std::to_string(i))
                            ->AddComponent<vehicle::Car>();
            car->id = i;
            cars.push_back(car);
        }
    }

    // The HUD labels the controller writes to.
    void AddDisplays() {
        track->lapDisplay = Label("Lap");
        track->bestLapDisplay = Label("BestLap");
        track->positionDisplay = Label("Place");
    }

    void StartRace(int lapOverride = -1) {
        track->Init(nullptr, lapOverride);
        track->SetupCars(cars);
    }

    // Car placed on a buoy, `along` metres further in +x.
    void PlaceAt(int car, int buoy, float along = 0.0f) {
        // Neither index is checked. PlaceAt(0, 2, 4) puts car 0 at x = 2 * 10 + 4 = 24.
        cars[car]->transform().SetPosition(track->buoys[buoy]->position() +
                                           glm::vec3(along, 0.0f, 0.0f));
    }

    void Pass(int car, int checkpoint, float raceSeconds = 0.0f) {
        // The clock is set before the event fires, so a handler that reads it sees the time of
        // this pass. Leaving the argument out puts the clock back to 0.
        race::Timer::time = raceSeconds;
        EventExtensions::EventExtensions::Fire(race::TrackCheckpoint::PassedEvent, car, checkpoint);
    }

    race::TrackController::PlayerProgress& Progress(int car) {
        return track->playerProgresses[car];
    }

    // Members are initialised in the order they are declared, so root has to stay above track,
    // which is created on it.
    engine::GameObject* root = engine::GameObject::Create("Track");
    race::TrackController* track = root->AddComponent<race::TrackController>();
    std::vector<engine::Ref<vehicle::Car>> cars;

private:
    engine::TextMesh* Label(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<engine::TextMesh>();
    }
};
