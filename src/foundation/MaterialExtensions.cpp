/*
 * Puts the main colour back with a new alpha, once material and property are known to exist.
 */
#include "foundation/MaterialExtensions.h"

#include "engine/render/Material.h"

void MaterialExtensions::SetAlpha(engine::Material* material, float alpha) {
    if (material == nullptr || !material->HasProperty("_Color")) {
        return;
    }
    material->SetColor(material->color().WithAlpha(alpha));
}
