/*
 * Translates the game's texts by looking a Chinese string up in a constant table of Chinese and
 * English pairs. Get fetches the stored language from Options and hands over to In, which returns
 * its argument for Chinese, or scans the table for English and falls back to its argument when
 * nothing matches. The Chinese string is both the key and the Chinese text, so rewording it where
 * it is used without rewording its entry leaves that text in Chinese for English players. The
 * table is constant and no state is kept between calls.
 */
#include "career/GameTexts.h"

#include <array>

#include "career/Options.h"

namespace career {

namespace {

// The texts of the race's screen (its labels, the words the window adds to it, the help and
// the results) and of the options.
constexpr std::array kTexts{
    GameTexts::Entry{"圈", "Lap"},
    GameTexts::Entry{"名次", "Position"},
    GameTexts::Entry{"检查点", "Gates"},
    GameTexts::Entry{"千米/时", "km/h"},
    GameTexts::Entry{"档", "Gear"},
    GameTexts::Entry{"逆行！", "WRONG WAY"},
    GameTexts::Entry{"已暂停", "PAUSED"},
    GameTexts::Entry{"Esc：继续　　回车：退出比赛", "Esc: resume      Return: leave the race"},
    GameTexts::Entry{"完成！", "FINISHED"},
    GameTexts::Entry{"优秀", "Best"},
    GameTexts::Entry{"已被淘汰", "has been eliminated"},
    // The help cards, the first-race hint and the in-race help.
    GameTexts::Entry{"点击屏幕继续（Enter / 空格 / 手柄 A）",
                     "Tap the screen to go on (Enter / Space / pad A)"},
    GameTexts::Entry{"油门和刹车", "Throttle and brake"},
    GameTexts::Entry{"按住右踏板加速，\n按住左踏板制动。\n两个踏板都在屏幕右下方。",
                     "Hold the right pedal to speed up,\nthe left pedal to brake.\nBoth are at "
                     "the bottom right."},
    GameTexts::Entry{"键盘：↑ 或 W 加速，↓ 或 S 制动", "Keyboard: ↑ or W speeds up, ↓ or S brakes"},
    GameTexts::Entry{"转向", "Steering"},
    GameTexts::Entry{"左右倾斜设备\n转动汽车", "Tilt the device left and right\nto turn the car"},
    GameTexts::Entry{"键盘：← → 或 A D 转向", "Keyboard: ← → or A D steer"},
    GameTexts::Entry{"重置赛车", "Reset the car"},
    GameTexts::Entry{"赛车卡住或翻车时，\n按右侧的重置按钮，\n赛车就回到赛道上。",
                     "When the car is stuck or over,\npress the reset button on the right\nand "
                     "it is back on the track."},
    GameTexts::Entry{"键盘：R　　手柄：Y", "Keyboard: R    Pad: Y"},
    GameTexts::Entry{"按住油门出发！", "Hold the throttle to go!"},
    GameTexts::Entry{"键盘：↑ 或 W", "Keyboard: ↑ or W"},
    GameTexts::Entry{"操作说明", "Controls"},
    GameTexts::Entry{"方向键或 W A S D 驾驶 · 空格 手刹 · Q / E 换挡 · R 重置 · H 帮助",
                     "Arrows or W A S D drive · Space handbrake · Q / E shift · R reset · H help"},
    GameTexts::Entry{"刹车", "Brake"},
    GameTexts::Entry{"油门", "Throttle"},
    GameTexts::Entry{"升挡", "Gear up"},
    GameTexts::Entry{"降挡", "Gear down"},
    GameTexts::Entry{"重置", "Reset"},
    GameTexts::Entry{"帮助", "Help"},
    GameTexts::Entry{"手刹", "Handbrake"},
    GameTexts::Entry{"倾斜设备转向（Z / X）", "Tilt the device to steer (Z / X)"},
    GameTexts::Entry{"踩下左踏板进行制动 \n在屏幕上。加速保持 \n踩下屏幕上的右踏板.",
                     "Press the left pedal on the\nscreen to brake; hold the right\none to "
                     "speed up."},
    GameTexts::Entry{"在左侧滑动\n转动汽车的屏幕",
                     "Slide on the left of the\nscreen to turn the car"},
    // The results screen.
    GameTexts::Entry{"双倍奖励", "Double reward"},
    GameTexts::Entry{"返回", "Back"},
    GameTexts::Entry{"再赛一次", "Race again"},
    GameTexts::Entry{"继续", "Continue"},
    GameTexts::Entry{"确定", "OK"},
    GameTexts::Entry{"总时间", "Total time"},
    GameTexts::Entry{"最佳圈速", "Best lap"},
    // The results' column headers, one for what each mode ranks by.
    GameTexts::Entry{"时间", "Time"},
    GameTexts::Entry{"第一次通过", "Gates first"},
    GameTexts::Entry{"行驶距离", "Distance"},
    GameTexts::Entry{"统治时间", "Time in the lead"},
    GameTexts::Entry{"通过速度", "Gate speed"},
    GameTexts::Entry{"地位", "Standing"},
    GameTexts::Entry{"收集的调查结果", "Items found"},
    GameTexts::Entry{"剩余时间", "Time left"},
    GameTexts::Entry{"收集的点", "Points"},
    // The player's place and name on the results.
    GameTexts::Entry{"第1名", "1st"},
    GameTexts::Entry{"第2名", "2nd"},
    GameTexts::Entry{"第3名", "3rd"},
    GameTexts::Entry{"第4名", "4th"},
    GameTexts::Entry{"第5名", "5th"},
    GameTexts::Entry{"第6名", "6th"},
    GameTexts::Entry{"你", "You"},
    // The prize conditions before a stage: each mode's words around its threshold, and the
    // rows that do not read right word by word as a whole.
    GameTexts::Entry{"通过 ", "Pass "},
    GameTexts::Entry{" 将检查点作为第一个.", " or more gates first."},
    GameTexts::Entry{"第一个通过0次检查点.", "Pass no gate first."},
    GameTexts::Entry{"驾驶 ", "Drive "},
    GameTexts::Entry{" 米.", " m."},
    GameTexts::Entry{"驱动器小于 ", "Drive less than "},
    GameTexts::Entry{"以结束+ ", "Lead for "},
    GameTexts::Entry{" 秒.", " s."},
    GameTexts::Entry{"以小于 + ", "Lead for less than "},
    GameTexts::Entry{"在通过检查点 ", "Pass the gate at "},
    GameTexts::Entry{" 千米/时.", " km/h."},
    GameTexts::Entry{"在以下时间通过检查点 ", "Pass the gate under "},
    GameTexts::Entry{"千米/时.", " km/h."},
    GameTexts::Entry{"排除 ", "Knock out "},
    GameTexts::Entry{" 竞争对手.", " or more rivals."},
    GameTexts::Entry{"消除0个元素.", "Knock out no one."},
    GameTexts::Entry{"收集最小值 ", "Collect at least "},
    GameTexts::Entry{" 调查结果.", " items."},
    GameTexts::Entry{"收集少于 ", "Collect fewer than "},
    GameTexts::Entry{"完成时间 ", "Finish in "},
    GameTexts::Entry{"完成时间超过 ", "Finish in over "},
    GameTexts::Entry{"成为行业领导者 ", "Take the lead in "},
    GameTexts::Entry{"成为行业领导者 +", "Take the lead in over "},
    GameTexts::Entry{"收集 ", "Collect "},
    GameTexts::Entry{" 分.", " points."},
    GameTexts::Entry{"完成时间 1 位置.", "Finish 1st."},
    GameTexts::Entry{"完成时间 2 位置.", "Finish 2nd."},
    GameTexts::Entry{"完成时间 3 位置.", "Finish 3rd."},
    GameTexts::Entry{"排在最后一位.", "Finish last."},
    // The options.
    GameTexts::Entry{"设置", "Settings"},
    GameTexts::Entry{"操控", "Controls"},
    GameTexts::Entry{"声音", "Sound"},
    GameTexts::Entry{"倾斜", "Tilt"},
    GameTexts::Entry{"滑动（右）", "Slider (right)"},
    GameTexts::Entry{"滑动（左）", "Slider (left)"},
    GameTexts::Entry{"选择", "Choose"},
    GameTexts::Entry{"音乐", "Music"},
    GameTexts::Entry{"音效", "Effects"},
    GameTexts::Entry{"经典菜单", "Classic menus"},
    GameTexts::Entry{"语言", "Language"},
};

}  // namespace

// Views are returned without copying. A table hit refers to a string literal and stays valid for
// the whole run, but a Chinese or unmatched result refers to the caller's own characters, so a
// text built at run time must outlive the returned view. Passing a temporary std::string and
// keeping the result beyond that statement would leave it dangling.
std::string_view GameTexts::In(GameLanguage language, std::string_view chinese) {
    // Skips the table, so a Chinese text comes back whether or not it has an entry.
    if (language == GameLanguage::Chinese) {
        return chinese;
    }
    // A linear scan in table order: were two entries to share a Chinese form, the earlier one
    // would win.
    for (const Entry& entry : kTexts) {
        // The whole string must match, spaces and punctuation included: "驾驶 " with its trailing
        // space gives "Drive ", while "驾驶" without it finds nothing. For the same reason " 千米/时."
        // and "千米/时." each need their own entry.
        if (entry.chinese == chinese) {
            return entry.english;
        }
    }
    // This fallback lets a sentence be translated piece by piece: "驾驶 ", "1500" and " 米." give
    // "Drive ", "1500" and " m.", the number coming back as it went in.
    return chinese;
}

// The language is read from the preferences on every call, so a change takes effect from the next
// Get on; views obtained earlier keep the old language.
std::string_view GameTexts::Get(std::string_view chinese) {
    return In(Options::Language(), chinese);
}

std::span<const GameTexts::Entry> GameTexts::Table() {
    // The span refers to the constant array, so it stays valid for the whole run and keeps the
    // table's order.
    return kTexts;
}

}  // namespace career
