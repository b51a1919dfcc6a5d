/*
 * Reads the stage file, checks it as a whole and keeps its stages in one flat list, season after
 * season. Load fetches the text and Parse validates it, taking the tier sizes first because each
 * stage is given its tier as it is read. The helpers throw a Problem naming the place in the file,
 * and Parse turns it into an Error with the file's name. Season, Tier and Find return views into
 * the list, so their results must not outlive the catalogue.
 */
#include "race/StageCatalogue.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "race/modes/ModeRules.h"

namespace race {

using setup::GameMode;
using setup::TrackInfo;
using setup::TrackSelectInfo;

namespace {

using nlohmann::json;

constexpr int kStagesFormatVersion = 1;

// What is wrong, and where in the file; Parse adds the file's name.
struct Problem {
    std::string what;
};

// The message is built by the caller even when the condition holds, so building it must not rely
// on the condition being true.
void RequireStage(bool condition, const std::string& what) {
    if (!condition) {
        throw Problem{what};
    }
}

// Returns a reference into the parsed document, so that document has to stay alive while the
// result is used. The argument where names the object in messages, as in: season 2, stage 3 has no
// "track".
const json& StageMember(const json& object, const char* key, const std::string& where) {
    RequireStage(object.is_object(), where + " is not an object");
    const auto found = object.find(key);
    RequireStage(found != object.end(), where + " has no \"" + key + "\"");
    return *found;
}

std::string StageText(const json& object, const char* key, const std::string& where) {
    const json& value = StageMember(object, key, where);
    RequireStage(value.is_string(), where + ": \"" + key + "\" is not a text");
    return value.get<std::string>();
}

// A whole number in the range of int; converting one beyond it would wrap (a tier of
// 2^32 + 1 stages read as 1).
int FittingInt(const json& value, const std::string& what) {
    // The JSON library counts unsigned numbers as integers too, but 3.0 is stored as a
    // floating-point number and refused.
    RequireStage(value.is_number_integer(), what + " is not a whole number");
    // The parser stores non-negative numbers as unsigned. They are compared as such because one
    // above the signed 64-bit range would turn negative in std::int64_t: 2^64 - 1 would read as -1
    // and pass.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                          : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    RequireStage(fits, what + " is out of range");
    return static_cast<int>(value.get<std::int64_t>());
}

int StageInteger(const json& object, const char* key, const std::string& where) {
    return FittingInt(StageMember(object, key, where), where + ": \"" + key + "\"");
}

TrackInfo::Track StageTrack(const std::string& name, const std::string& where) {
    // The file has to spell a track exactly as TrackName does, including case. A new track is
    // accepted only once it is added to this list.
    for (const TrackInfo::Track track :
         {TrackInfo::Track::Monza, TrackInfo::Track::Canyon, TrackInfo::Track::Country,
          TrackInfo::Track::Desert, TrackInfo::Track::Test}) {
        if (TrackInfo::TrackName(track) == name) {
            return track;
        }
    }
    throw Problem{where + ": unknown track \"" + name + "\""};
}

// Tier of each stage, from the tier sizes.
std::vector<int> ReadTiers(const json& root) {
    const json& sizes = StageMember(root, "tiers", "the file");
    RequireStage(
        sizes.is_array() && sizes.size() == StageCatalogue::tierCount,
        "\"tiers\" must list " + std::to_string(StageCatalogue::tierCount) + " tier sizes");
    std::vector<int> tierOfStage;
    // Summed in 64 bits, because a few sizes that each fit an int can together exceed its range.
    std::int64_t stages = 0;
    for (std::size_t t = 0; t < sizes.size(); ++t) {
        const std::string tier = "tier " + std::to_string(t + 1);
        const int size = FittingInt(sizes[t], tier + "'s size");
        RequireStage(size >= 1, tier + " must hold at least one stage");
        stages += size;
        // The list grows only while the sum still fits a season, so an enormous size in the file
        // leads to the error below and not to an enormous allocation. Sizes starting with 2, 3
        // give the tiers 1, 1, 2, 2, 2.
        if (stages <= StageCatalogue::stagesPerSeason) {
            tierOfStage.insert(tierOfStage.end(), static_cast<std::size_t>(size),
                               static_cast<int>(t) + 1);
        }
    }
    // The exact total guarantees one entry per stage, which Parse relies on when it indexes the
    // result by stage number.
    RequireStage(stages == StageCatalogue::stagesPerSeason,
                 "the tiers hold " + std::to_string(stages) + " stages, not " +
                     std::to_string(StageCatalogue::stagesPerSeason));
    return tierOfStage;
}

TrackSelectInfo ReadStage(const json& item, int stageNum, int tierNum, const std::string& where) {
    TrackSelectInfo stage;
    stage.displayName = StageText(item, "name", where);
    RequireStage(!stage.displayName.empty(), where + " has an empty name");
    stage.track = StageTrack(StageText(item, "track", where), where);
    const json& reversed = StageMember(item, "reversed", where);
    RequireStage(reversed.is_boolean(), where + ": \"reversed\" is not true or false");
    stage.isReverse = reversed.get<bool>();
    stage.additionalParam = StageInteger(item, "param", where);
    const std::string modeName = StageText(item, "mode", where);
    const ModeRules* named = ModeRules::Named(modeName);
    // The name is compared once more, so a text for which Named returns rules of a different name
    // is refused as well.
    RequireStage(named != nullptr && named->name() == modeName,
                 where + ": unknown game mode \"" + modeName + "\"");
    stage.gameMode = named->mode();
    stage.selectedTrackNum = stageNum;
    stage.tierNum = tierNum;

    // The mode actually played follows from track and parameter, so the mode written in the file
    // has to agree with it.
    const ModeRules* played = ModeRules::ForStage(stage.track, stage.additionalParam);
    RequireStage(played != nullptr && played->mode() == stage.gameMode,
                 where + ": parameter " + std::to_string(stage.additionalParam) + " on " +
                     std::string(TrackInfo::TrackName(stage.track)) + " does not play " + modeName);
    // Ties the stage's position to the GameMode values: stage 0 must play the mode of value 1,
    // stage 3 that of value 4. Reordering the enumerators would make a valid file fail here.
    const auto expected = static_cast<GameMode>(stageNum + 1);
    RequireStage(stage.gameMode == expected, where + " must play " +
                                                 std::string(ModeRules::For(expected).name()) +
                                                 ", the mode its prizes and thresholds are for");
    return stage;
}

}  // namespace

StageCatalogue StageCatalogue::Load() {
    // Used in error messages only; the text itself is loaded through resourcePath, without the
    // extension.
    const std::string fileName =
        (engine::Resources::AssetsDir() / (std::string(resourcePath) + ".json")).string();
    const auto text = engine::Resources::LoadText(resourcePath);
    if (!text) {
        throw Error("stage data " + fileName + " is missing");
    }
    return Parse(*text, fileName);
}

StageCatalogue StageCatalogue::Parse(std::string_view text, std::string_view fileName) {
    const json root = json::parse(text, nullptr, false);
    // Tested apart from the object check below, so that a syntax error and a wrong top-level type
    // get different messages.
    if (root.is_discarded()) {
        throw Error("stage data " + std::string(fileName) + " is not valid JSON");
    }
    try {
        RequireStage(root.is_object(), "the file is not an object");
        RequireStage(StageInteger(root, "format", "the file") == kStagesFormatVersion,
                     "unknown format");
        const std::vector<int> tierOfStage = ReadTiers(root);
        const json& seasons = StageMember(root, "seasons", "the file");
        RequireStage(seasons.is_array() && seasons.size() == seasonCount,
                     "\"seasons\" must list " + std::to_string(seasonCount) + " seasons");
        StageCatalogue catalogue;
        catalogue.stages_.reserve(seasonCount * stagesPerSeason);
        for (int s = 0; s < seasonCount; ++s) {
            const std::string where = "season " + std::to_string(s + 1);
            // The entry's own number must match its place, so the seasons have to be listed in
            // order. The messages say "season entry" because the number is not confirmed until
            // this check has passed.
            RequireStage(StageInteger(seasons[s], "season",
                                      "season entry " + std::to_string(s + 1)) == s + 1,
                         "season entry " + std::to_string(s + 1) + " is not season " +
                             std::to_string(s + 1));
            const json& stages = StageMember(seasons[s], "stages", where);
            RequireStage(stages.is_array() && stages.size() == stagesPerSeason,
                         where + " must list " + std::to_string(stagesPerSeason) + " stages");
            // Stages count from 0, in messages as well, whereas seasons and tiers count from 1.
            for (int k = 0; k < stagesPerSeason; ++k) {
                catalogue.stages_.push_back(ReadStage(stages[k], k, tierOfStage[k],
                                                      where + ", stage " + std::to_string(k)));
            }
        }
        return catalogue;
    } catch (const Problem& problem) {
        // Problem is local to this file, so it is converted here and callers can catch Error for
        // bad data of either kind.
        throw Error("stage data " + std::string(fileName) + ": " + problem.what);
    }
}

std::span<const TrackSelectInfo> StageCatalogue::Season(int seasonNum) const {
    if (seasonNum < 1 || seasonNum > seasonCount) {
        return {};
    }
    // Season 1 starts at index 0 and season 3 at 2 * stagesPerSeason. This relies on the list
    // being full, as Parse leaves it.
    return std::span(stages_).subspan((seasonNum - 1) * stagesPerSeason, stagesPerSeason);
}

// Finds the first stage of the tier and then the end of its run, which works because ReadTiers
// puts the stages of a tier next to each other. With tiers 1, 1, 2, 2, 2, tier 2 gives first 2 and
// end 5, so three stages. For an unknown tier both indexes reach the season's size and the result
// is empty.
std::span<const TrackSelectInfo> StageCatalogue::Tier(int seasonNum, int tierNum) const {
    const std::span<const TrackSelectInfo> season = Season(seasonNum);
    std::size_t first = 0;
    while (first < season.size() && season[first].tierNum != tierNum) {
        ++first;
    }
    std::size_t end = first;
    while (end < season.size() && season[end].tierNum == tierNum) {
        ++end;
    }
    return season.subspan(first, end - first);
}

const TrackSelectInfo* StageCatalogue::Find(int seasonNum, int stageNum) const {
    const std::span<const TrackSelectInfo> season = Season(seasonNum);
    // An unknown season is an empty span, so this test also turns it into null for every stage
    // number. The sign is checked first because a negative number would become a huge one in the
    // cast.
    if (stageNum < 0 || static_cast<std::size_t>(stageNum) >= season.size()) {
        return nullptr;
    }
    return &season[static_cast<std::size_t>(stageNum)];
}

}  // namespace race
