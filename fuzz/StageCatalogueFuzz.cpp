// The career's stage data.
#include "FuzzSupport.h"
#include "race/StageCatalogue.h"

// Parses the input as the stage catalogue and, if it is accepted, walks every season to check that
// the lookups by season, tier and stage number agree with the fixed counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const race::StageCatalogue catalogue =
            race::StageCatalogue::Parse(fuzz::Text(data, size), "Stages.json");
        for (int season = 1; season <= race::StageCatalogue::seasonCount; ++season) {
            fuzz::Expect(catalogue.Season(season).size() == race::StageCatalogue::stagesPerSeason,
                         "every season has its stages");
            // Summed over the season's tiers: a single stage left out of them, or held by two,
            // would shift the total.
            size_t inTiers = 0;
            for (int tier = 1; tier <= race::StageCatalogue::tierCount; ++tier) {
                const auto stages = catalogue.Tier(season, tier);
                fuzz::Expect(!stages.empty(), "every tier has a stage");
                inTiers += stages.size();
            }
            fuzz::Expect(inTiers == race::StageCatalogue::stagesPerSeason,
                         "the tiers hold every stage");
            // Stage numbers count from 0, unlike seasons and tiers, which count from 1.
            for (int stage = 0; stage < race::StageCatalogue::stagesPerSeason; ++stage) {
                fuzz::Expect(catalogue.Find(season, stage) != nullptr, "every stage is found");
            }
        }
    } catch (const race::StageCatalogue::Error&) {
        // Refused, naming the file: anything else leaving Parse is a finding.
    }
    return 0;
}
