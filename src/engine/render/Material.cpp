/*
 * Holds a shader, a draw queue and three maps of named properties: floats, colours and textures.
 * Setters create an entry on first use, while getters leave the maps alone and answer a default
 * for a missing name. The shader pointer is kept non-null by substituting the default one, so the
 * queue can be read from it directly.
 */
#include "engine/render/Material.h"

namespace engine {

// The queue is read through shader_, which works because shader_ is declared, and so initialised,
// before renderQueue_.
Material::Material(const Shader* shader, std::string name)
    : shader_(shader != nullptr ? shader : Shader::Default()),
      name_(std::move(name)),
      renderQueue_(shader_->renderQueue()) {}

// Delegates so that a failed lookup, arriving as null, gets the same fallback.
Material::Material(std::string_view shaderName, std::string name)
    : Material(Shader::Find(shaderName), std::move(name)) {}

// A queue set earlier with SetRenderQueue is lost here, so set it after the shader.
void Material::SetShader(const Shader* shader) {
    shader_ = shader != nullptr ? shader : Shader::Default();
    renderQueue_ = shader_->renderQueue();
}

bool Material::HasProperty(std::string_view name) const {
    // These names count as present even when unset, since the getters have defaults for them.
    if (name == "_Color" || name == "_MainTex" || name == "_Amp" || name == "_Grayscale") {
        return true;
    }
    return floats_.find(name) != floats_.end() || colors_.find(name) != colors_.end() ||
           textures_.find(name) != textures_.end();
}

float Material::GetFloat(std::string_view name) const {
    if (auto it = floats_.find(name); it != floats_.end()) {
        return it->second;
    }
    return name == "_Amp" ? 1.0f : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    floats_.insert_or_assign(std::string(name), value);
}

Color Material::GetColor(std::string_view name) const {
    if (auto it = colors_.find(name); it != colors_.end()) {
        return it->second;
    }
    return Color::White();
}

void Material::SetColor(std::string_view name, Color c) {
    colors_.insert_or_assign(std::string(name), c);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    if (auto it = textures_.find(name); it != textures_.end()) {
        return it->second.texture;
    }
    return nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    // Only the texture is replaced; an offset or scale set earlier for this name stays, even when
    // the new texture is null.
    textures_[std::string(name)].texture = std::move(texture);
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    if (auto it = textures_.find(name); it != textures_.end()) {
        return it->second.offset;
    }
    return glm::vec2(0.0f);
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    if (auto it = textures_.find(name); it != textures_.end()) {
        return it->second.scale;
    }
    return glm::vec2(1.0f);
}

void Material::SetTextureOffset(std::string_view name, glm::vec2 offset) {
    // May create a slot that has no texture yet; HasProperty then reports the name while
    // GetTexture still returns null.
    textures_[std::string(name)].offset = offset;
}

void Material::SetTextureScale(std::string_view name, glm::vec2 scale) {
    textures_[std::string(name)].scale = scale;
}

}  // namespace engine
