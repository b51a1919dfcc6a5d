#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

// A fresh process with its preferences in a file of a scratch folder.
class CareerTest : public EngineTest {
protected:
    CareerTest() { engine::PlayerPrefs::Open(file); }
    ~CareerTest() override { engine::PlayerPrefs::Close(); }

    // Closes the store and opens it again from the file, as the game's next start does.
    void Restart() {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(file);
    }
    // What the file holds now, read by a second connection (only saved values are there).
    std::unique_ptr<engine::PreferenceStore> OnDisk() const {
        return engine::PreferenceStore::Open(file);
    }

    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
};
