#pragma once

namespace career {

// The best cups (0 none, 1 bronze, 2 silver, 3 gold) ever reached on a stage, stored as a
// plain integer under "Season<season>Stage<stage>Cup" (season 1-based, stage 0-based). The
// record only rises, so the cup total (the sum of the records) never drops when a stage is
// raced again with a worse result.
class StageCupRecord {
public:
    static constexpr int maxCups = 3;

    // What raising a record changed. When `record` exceeds `previous`, the caller moves the
    // cup total from the old record to the new one (setup::Global::ChangeCupCount(-previous),
    // then ChangeCupCount(record)).
    struct Change {
        int previous = 0;
        int record = 0;
        bool Raised() const { return record > previous; }
    };

    // The stored record, 0 when absent, kept within 0..3.
    static int GetCupStatus(int seasonNum, int stageNum);
    // Stores cupsWon (kept within 0..3) when it beats the record; otherwise changes nothing.
    static Change Raise(int seasonNum, int stageNum, int cupsWon);
};

}  // namespace career
