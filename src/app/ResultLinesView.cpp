/*
 * Shows the finished race's results as text. AddTo puts the view on the overlay's own object and
 * hangs two text meshes below it, a table and a fixed key hint; Update then turns the overlay's
 * current lines into the table's text.
 */
#include "app/ResultLinesView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "hud/RaceFinishedOverlay.h"

namespace app {

// The overlay's object carries the view and is the parent of both texts, so their positions are
// relative to it. The hint never changes, so no reference to it is kept.
ResultLinesView* ResultLinesView::AddTo(hud::RaceFinishedOverlay& overlay, int layer) {
    engine::GameObject& holder = overlay.gameObject();
    auto* view = holder.AddComponent<ResultLinesView>();
    view->overlay_ = &overlay;
    auto* go = engine::GameObject::Create("ResultLines", &holder.transform());
    go->SetLayer(layer);
    // Under the top displays, in front of the banner's shade.
    go->transform().SetLocalPosition({0.0f, 3.4f, -0.5f});
    auto* table = go->AddComponent<engine::TextMesh>();
    table->characterSize = 0.45f;
    table->lineSpacing = 1.3f;
    table->anchor = engine::TextAnchor::UpperCenter;
    table->alignment = engine::TextAlignment::Left;
    view->table_ = table;

    auto* hint = engine::GameObject::Create("ResultKeys", &holder.transform());
    hint->SetLayer(layer);
    // Under the banner's stripe.
    hint->transform().SetLocalPosition({0.0f, -1.4f, -0.5f});
    auto* keys = hint->AddComponent<engine::TextMesh>();
    keys->characterSize = 0.4f;
    keys->anchor = engine::TextAnchor::MiddleCenter;
    keys->SetText("Esc: leave the race");
    return view;
}

// Does nothing once the overlay or the table is gone.
void ResultLinesView::Update() {
    const hud::RaceFinishedOverlay* overlay = overlay_.get();
    engine::TextMesh* table = table_.get();
    if (overlay == nullptr || table == nullptr) {
        return;
    }
    std::string text;
    for (const hud::RaceFinishedOverlay::Line& line : overlay->lines()) {
        // Places count from zero, so place 0 is printed as "1.".
        text += std::to_string(line.place + 1) + ". " + line.name +
                (line.isPlayer ? " (player)" : "") + "   " + line.totalTime + "   best lap " +
                line.bestLapTime + "\n";
    }
    // The text is put together on every update but handed to the mesh only when it differs.
    if (text != table->text()) {
        table->SetText(std::move(text));
    }
}

}  // namespace app
