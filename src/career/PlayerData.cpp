/*
 * Converts the profile between static fields and one semicolon-separated record. Load parses into
 * locals and assigns them at the end, falling back to Reset on a RecordLoadError; Save rebuilds
 * the whole record from the fields. SetNick and LoggedWithGameService save by themselves, while
 * code that assigns a field directly must call Save.
 */
#include "career/PlayerData.h"

#include "career/RecordLoadError.h"
#include "career/RecordText.h"
#include "career/SecurePrefs.h"
#include "engine/platform/PlayerPrefs.h"

namespace career {

namespace {

// Full-width semicolon, U+FF1B.
constexpr std::string_view kStoredSemicolon = "\xEF\xBC\x9B";

// Exactly one character per skin keeps the digit's position equal to the car number when Load
// reads it back.
char SkinDigit(int skin) {
    return skin >= 0 && skin <= 9 ? static_cast<char>('0' + skin) : '0';
}

// The name with every ";" as "；", as the record keeps it.
std::string StorableName(std::string_view nick) {
    // A raw ";" would shift the fields: with the name "A;B", field 1 would be "B" instead of the
    // car number.
    std::string stored;
    stored.reserve(nick.size());
    for (const char c : nick) {
        if (c == ';') {
            stored += kStoredSemicolon;
        } else {
            stored += c;
        }
    }
    return stored;
}

}  // namespace

void PlayerData::Load() {
    try {
        const std::string record = RecordText::Read(prefsKey);
        const auto fields = RecordText::Split(record, ';');
        const int carNum = RecordText::ParseInt(RecordText::Field(fields, 1));
        std::array<int, carSkinSlots> skins{};
        const std::string_view skinDigits = RecordText::Field(fields, 2);
        // A short digit string leaves the remaining skins at 0, and digits past the last slot are
        // ignored.
        for (std::size_t i = 0; i < skinDigits.size() && i < skins.size(); ++i) {
            skins[i] = skinDigits[i] - '0';
        }
        // The value is discarded; parsing it only makes a record with a bad reserved field fail to
        // load.
        RecordText::ParseInt(RecordText::Field(fields, 3));
        const std::string_view storedName = RecordText::Field(fields, 4);
        const int training = RecordText::ParseInt(RecordText::Field(fields, 5));
        const bool logged = RecordText::ParseInt(RecordText::Field(fields, 6)) == 1;

        name = std::string(storedName);
        lastPlayedCarNum = carNum;
        lastPlayerCarSkinNums = skins;
        trainingRaces = training;
        loggedWithGameService = logged;
    } catch (const RecordLoadError&) {
        Reset();
    }
}

bool PlayerData::Save() {
    const std::string storedName = StorableName(name);
    std::string record = storedName + ";" + std::to_string(lastPlayedCarNum) + ";";
    for (const int skin : lastPlayerCarSkinNums) {
        record += SkinDigit(skin);
    }
    record += ";0;" + storedName + ";" + std::to_string(trainingRaces) + ";" +
              (loggedWithGameService ? "1" : "0");
    SecurePrefs::SetString(prefsKey, record);
    return engine::PlayerPrefs::Save();
}

void PlayerData::Reset() {
    name = std::string(defaultName);
    lastPlayedCarNum = 0;
    lastPlayerCarSkinNums.fill(0);
    trainingRaces = 1;
    loggedWithGameService = false;
}

bool PlayerData::SetNick(std::string_view newNick) {
    // Converted here as well as in Save, so the name in memory already equals what a later Load
    // gives.
    name = StorableName(newNick);
    return Save();
}

void PlayerData::LoggedWithGameService() {
    if (loggedWithGameService) {
        return;
    }
    loggedWithGameService = true;
    Save();
}

}  // namespace career
