#pragma once

namespace opponents {

// The opponents' skill percentage; every AI driver takes it when it starts.
class AISkillModifierController {
public:
    static int GetAiSkillModifier() { return 70; }
};

}  // namespace opponents
