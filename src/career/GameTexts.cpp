#include "career/GameTexts.h"

#include <array>

#include "career/Options.h"

namespace career {

namespace {

// The texts of the race's screen: its labels and the words the window adds to it.
constexpr std::array kTexts{
    GameTexts::Entry{"圈", "Lap"},
    GameTexts::Entry{"名次", "Position"},
    GameTexts::Entry{"检查点", "Gates"},
    GameTexts::Entry{"千米/时", "km/h"},
    GameTexts::Entry{"档", "gear"},
    GameTexts::Entry{"逆行！", "WRONG WAY"},
    GameTexts::Entry{"已暂停", "PAUSED"},
    GameTexts::Entry{"Esc：继续　　回车：退出比赛", "Esc: resume      Return: leave the race"},
    GameTexts::Entry{"完成！", "FINISHED"},
    GameTexts::Entry{"优秀", "Best"},
};

}  // namespace

std::string_view GameTexts::In(GameLanguage language, std::string_view chinese) {
    if (language == GameLanguage::Chinese) {
        return chinese;
    }
    for (const Entry& entry : kTexts) {
        if (entry.chinese == chinese) {
            return entry.english;
        }
    }
    return chinese;
}

std::string_view GameTexts::Get(std::string_view chinese) {
    return In(Options::Language(), chinese);
}

std::span<const GameTexts::Entry> GameTexts::Table() {
    return kTexts;
}

}  // namespace career
