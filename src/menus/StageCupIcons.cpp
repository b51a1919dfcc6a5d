/*
 * Reads the stage's cup count for a season and lights that many pictures from the front.
 */
#include "menus/StageCupIcons.h"

#include "career/StageCupRecord.h"
#include "engine/render/RendererComponent.h"

namespace menus {

void StageCupIcons::Init(int seasonNum) {
    shown_ = career::StageCupRecord::GetCupStatus(seasonNum, stageNum);
    for (size_t i = 0; i < cups.size(); ++i) {
        if (engine::RendererComponent* cup = cups[i].get()) {
            // A count of 2 lights indices 0 and 1, leaving gold dimmed.
            const bool won = static_cast<int>(i) < shown_;
            cup->SetAlpha(won ? 1.0f : 0.25f);
            cup->material()->SetFloat("_Grayscale", won ? 0.0f : 1.0f);
        }
    }
}

}  // namespace menus
