/*
 * Lets tests read what is drawn: one lookup walks the mesh renderers below a root and stops at the
 * first name match, the other returns a marker when no text is attached.
 */
#include "RenderProbe.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "vehicle/CarNameDisplay.h"

engine::Material* PartMaterial(const engine::GameObject& root, std::string_view name) {
    for (auto* renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (renderer->gameObject().name() == name) {
            return renderer->sharedMaterial().get();
        }
    }
    return nullptr;
}

std::string PlateText(const vehicle::CarNameDisplay& plate) {
    return plate.display != nullptr ? plate.display->text() : std::string("<no text>");
}
