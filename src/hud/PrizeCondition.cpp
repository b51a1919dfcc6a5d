/*
 * Writes what each row of a stage's prize card asks for and pays, then fades the card in.
 * ConditionTexts and PrizeTexts make the texts from StageScore's numbers, and InitLabels puts them
 * on the labels. Awake publishes the card as instance and hides it until Show.
 */
#include "hud/PrizeCondition.h"

#include "career/GameTexts.h"
#include "career/Options.h"
#include "engine/core/GameObject.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "hud/StageScore.h"

namespace hud {
namespace {

using setup::GameMode;

// A mode's condition: the text of rows 0..2 around their threshold, and the last row's text
// around the bronze threshold (or a text of its own).
struct ConditionWords {
    GameMode mode;
    const char* before;
    const char* after;
    const char* lastBefore;
    const char* lastAfter;  // null: the last row is lastBefore alone
};

// The Chinese pieces are also the keys by which GameTexts is asked for other languages, so
// changing one, even a blank, changes the lookup.
constexpr ConditionWords kWords[] = {
    {GameMode::Duel, "通过 ", " 将检查点作为第一个.", "第一个通过0次检查点.", nullptr},
    {GameMode::Endurance, "驾驶 ", " 米.", "驱动器小于 ", " 米."},
    {GameMode::Domination, "以结束+ ", " 秒.", "以小于 + ", " 秒."},
    {GameMode::BestSpeed, "在通过检查点 ", " 千米/时.", "在以下时间通过检查点 ", "千米/时."},
    {GameMode::Survival, "排除 ", " 竞争对手.", "消除0个元素.", nullptr},
    {GameMode::Findings, "收集最小值 ", " 调查结果.", "收集少于 ", " 调查结果."},
    {GameMode::BestTime, "完成时间 ", " 秒.", "完成时间超过 ", " 秒."},
    {GameMode::Overtake, "成为行业领导者 ", " 秒.", "成为行业领导者 +", " 秒."},
    {GameMode::KingOfTheHill, "收集 ", " 分.", "收集少于 ", " 分."},
    {GameMode::LapRace3x, "完成时间 ", " 位置.", "排在最后一位.", nullptr},
};

}  // namespace

void PrizeCondition::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

void PrizeCondition::OnDestroy() {
    // Another card may have taken over instance by now, and that one must stay registered.
    if (instance == this) {
        instance = nullptr;
    }
}

std::optional<std::array<std::string, PrizeCondition::kRows>> PrizeCondition::ConditionTexts(
    GameMode gameMode, int seasonNum, int stageNum, career::GameLanguage language) {
    const std::array<int, 3> c = StageScore::Thresholds(seasonNum, stageNum);
    // The row's words around the threshold; in English the whole row's text where the table
    // has one, since some rows do not read right word by word.
    const auto row = [language](std::string_view before, int threshold, std::string_view after) {
        const std::string chinese =
            std::string(before) + std::to_string(threshold) + std::string(after);
        const std::string_view whole = career::GameTexts::In(language, chinese);
        // An answer equal to the question counts as no entry. Endurance with threshold 500 first
        // asks for "驾驶 500 米." as a whole, and only then for the words before and after the
        // number. The result is copied into a string because the view may point into the local
        // text.
        if (language == career::GameLanguage::Chinese || whole != chinese) {
            return std::string(whole);
        }
        return std::string(career::GameTexts::In(language, before)) + std::to_string(threshold) +
               std::string(career::GameTexts::In(language, after));
    };
    for (const ConditionWords& words : kWords) {
        if (words.mode != gameMode) {
            continue;
        }
        std::array<std::string, kRows> texts;
        for (size_t i = 0; i < 3; ++i) {
            texts[i] = row(words.before, c[i], words.after);
        }
        // The bronze threshold serves twice: if it is 500, the third row asks for 500 and the last
        // one speaks of less than 500.
        texts[3] = words.lastAfter != nullptr
                       ? row(words.lastBefore, c[2], words.lastAfter)
                       : std::string(career::GameTexts::In(language, words.lastBefore));
        return texts;
    }
    // A mode without an entry in the table has no condition texts.
    return std::nullopt;
}

std::array<std::string, PrizeCondition::kRows> PrizeCondition::PrizeTexts(int seasonNum,
                                                                          int stageNum) {
    // Gold, silver, bronze, and the bronze amount again for no cup.
    constexpr std::array<int, kRows> kCups{3, 2, 1, 0};
    std::array<std::string, kRows> texts;
    for (size_t i = 0; i < kRows; ++i) {
        texts[i] = "+" + std::to_string(StageScore::Prize(seasonNum, stageNum, kCups[i]));
    }
    return texts;
}

void PrizeCondition::InitLabels(GameMode gameMode, int seasonNum, int stageNum) {
    // Without texts for the mode the condition labels keep what they had, while the prizes below
    // are still written.
    if (const auto conditions =
            ConditionTexts(gameMode, seasonNum, stageNum, career::Options::Language())) {
        // A shorter label list is filled as far as it goes, and labels beyond kRows are left
        // alone.
        for (size_t i = 0; i < prizeConditionLabels.size() && i < kRows; ++i) {
            if (prizeConditionLabels[i] != nullptr) {
                prizeConditionLabels[i]->SetText((*conditions)[i]);
            }
        }
    }
    const auto prizes = PrizeTexts(seasonNum, stageNum);
    for (size_t i = 0; i < prizeConditionValuesLabels.size() && i < kRows; ++i) {
        if (prizeConditionValuesLabels[i] != nullptr) {
            prizeConditionValuesLabels[i]->SetText(prizes[i]);
        }
    }
}

void PrizeCondition::Show() {
    gameObject().SetActive(true);
    for (auto* part : gameObject().GetComponentsInChildren<engine::RendererComponent>(true)) {
        // Starting from zero makes every call fade in afresh, even if the card was already
        // showing.
        part->SetAlpha(0.0f);
        const float alpha = part->CompareTag("Overlay") ? kOverlayAlpha : 1.0f;
        // The loop visits the children itself, so each fade keeps to its own object. A parent's
        // fade that included children would also drive an Overlay part towards the wrong alpha.
        engine::Tween::FadeTo(part->gameObject(), alpha, kFadeSeconds, {.includeChildren = false});
    }
}

}  // namespace hud
