/*
 * Holds the texts of the shipped recordings in memory, sorted by track variant and car type, and
 * hands out one at a time. RegisterAsset supplies a template whose builder fills the component
 * from a JSON list, and Init spawns it into instance. Two tables of member pointers drive both
 * loading and lookup, so a variant or type is tied to its list key in one place. The texts are
 * stored unparsed; RecordingPlayer checks their format when one is played.
 */
#include "opponents/RecordingManager.h"

#include <array>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "foundation/CreationHelper.h"
#include "foundation/PersistentAnchor.h"
#include "setup/Global.h"

namespace opponents {
namespace {

// The list's field names, as the fields are named.
struct VariantField {
    // field is the key in the JSON list and folder is what ForFolder compares. The member pointer
    // leads to the same recordings from either side.
    const char* field;
    const char* folder;
    TrackRecordings RecordingManager::*recordings;
};
constexpr std::array<VariantField, 6> kVariants = {{
    {"monzaNormalRecordings", "MonzaNor", &RecordingManager::monzaNormalRecordings},
    {"monzaRevRecordings", "MonzaRev", &RecordingManager::monzaRevRecordings},
    {"canyonNormalRecordings", "CanyonNor", &RecordingManager::canyonNormalRecordings},
    {"canyonRevRecordings", "CanyonRev", &RecordingManager::canyonRevRecordings},
    {"countryNormalRecordings", "CountryNor", &RecordingManager::countryNormalRecordings},
    {"countryRevRecordings", "CountryRev", &RecordingManager::countryRevRecordings},
}};

struct TypeField {
    const char* field;
    std::vector<TextAsset> TrackRecordings::*recordings;
};
constexpr std::array<TypeField, 6> kTypes = {{
    {"bullet", &TrackRecordings::bullet},
    {"blaze", &TrackRecordings::blaze},
    {"r18", &TrackRecordings::r18},
    {"sunstorm", &TrackRecordings::sunstorm},
    {"tsunami", &TrackRecordings::tsunami},
    {"vice", &TrackRecordings::vice},
}};

std::string AssetName(std::string_view path) {
    // "a/b/c" gives "c"; a path without a slash is kept whole.
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

void RecordingManager::RegisterAsset() {
    engine::Resources::RegisterTemplate(
        kTemplatePath,
        std::make_shared<engine::ObjectTemplate>("RecordingManager", [](engine::GameObject& root) {
            auto* manager = root.AddComponent<RecordingManager>();
            const std::optional<std::string> list = engine::Resources::LoadText(kListPath);
            // Either failure costs only a warning: the component stays on the object with empty
            // arrays, and lookups then find no shipped text.
            if (!list || !manager->LoadList(*list)) {
                engine::LogWarning("the list of shipped recordings is missing or malformed");
            }
        }));
}

void RecordingManager::Init() {
    // An instance that is being destroyed still has a non-null pointer, so it is tested separately
    // and replaced.
    if (instance != nullptr && !instance->isBeingDestroyed()) {
        return;
    }
    instance = CreationHelper::SpawnLocal<RecordingManager>(kTemplatePath, &PersistentAnchor::Get(),
                                                            glm::vec3(0.0f));
}

void RecordingManager::OnDestroy() {
    // Init may already have put a successor in instance while this one was going away. Clearing it
    // without the comparison would lose the new manager.
    if (instance == this) {
        instance = nullptr;
    }
}

TrackRecordings* RecordingManager::ForFolder(std::string_view folderName) {
    for (const VariantField& variant : kVariants) {
        if (folderName == variant.folder) {
            // Points into this manager, so it must not be kept beyond the manager's life.
            return &(this->*variant.recordings);
        }
    }
    return nullptr;
}

std::string RecordingManager::GetRandomForCurrentTrack(setup::CarModel model) {
    const setup::TrackInfo* track = setup::Global::CurrentTrack();
    TrackRecordings* recordings =
        track != nullptr ? ForFolder(track->GetRecordingsFolderName()) : nullptr;
    return recordings != nullptr ? recordings->GetRandomForCar(model) : std::string();
}

bool RecordingManager::LoadList(std::string_view listJson) {
    // The false argument turns exceptions off: malformed JSON gives a discarded value, which is
    // not an object and is refused below.
    const nlohmann::json list = nlohmann::json::parse(listJson, nullptr, false);
    if (!list.is_object()) {
        return false;
    }
    for (const VariantField& variant : kVariants) {
        const auto entry = list.find(variant.field);
        // An absent variant or type is skipped and not an error, so a list that names only some of
        // them still returns true.
        if (entry == list.end() || !entry->is_object()) {
            continue;
        }
        for (const TypeField& type : kTypes) {
            const auto paths = entry->find(type.field);
            if (paths == entry->end() || !paths->is_array()) {
                continue;
            }
            std::vector<TextAsset>& assets = (this->*variant.recordings).*type.recordings;
            for (const nlohmann::json& path : *paths) {
                // get<std::string> throws on another JSON type, so such an entry is replaced by an
                // empty path.
                const std::string text = path.is_string() ? path.get<std::string>() : "";
                std::optional<std::string> content = engine::Resources::LoadText(text);
                if (!content) {
                    engine::LogWarning("shipped recording '" + text + "' is missing");
                    continue;
                }
                // Entries are appended, so a second LoadList on the same manager adds to what the
                // first one loaded.
                assets.push_back({AssetName(text), std::move(*content)});
            }
        }
    }
    return true;
}

}  // namespace opponents
