#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

// How a surface is drawn: a shader plus named properties. Copying a material makes an
// independent one (what a renderer's instance material is).
class Material {
public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    // Queues above this are blended and drawn back to front.
    static constexpr int kLastOpaqueQueue = 2500;

    // Null or unknown shaders fall back to "Standard".
    explicit Material(const Shader* shader = nullptr, std::string name = "Material");
    explicit Material(std::string_view shaderName, std::string name = "Material");

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const Shader& shader() const { return *shader_; }
    // Also resets the render queue to the shader's.
    void SetShader(const Shader* shader);

    // "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    // "_MainTex" with its offset and scale.
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    glm::vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    glm::vec2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureOffset(glm::vec2 o) { SetTextureOffset("_MainTex", o); }
    void SetMainTextureScale(glm::vec2 s) { SetTextureScale("_MainTex", s); }

    // Every shader has "_Color", "_MainTex", "_Amp" and "_Grayscale"; other names exist
    // once set.
    bool HasProperty(std::string_view name) const;
    // Unset floats read 0, except "_Amp" (1); unset colours read white; unset textures none.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color c);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    glm::vec2 GetTextureScale(std::string_view name) const;
    void SetTextureOffset(std::string_view name, glm::vec2 offset);
    void SetTextureScale(std::string_view name, glm::vec2 scale);

    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    bool transparent() const { return renderQueue_ > kLastOpaqueQueue; }

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };
    template <class V>
    using Map = std::map<std::string, V, std::less<>>;

    const Shader* shader_;
    std::string name_;
    int renderQueue_;
    Map<float> floats_;
    Map<Color> colors_;
    Map<TextureSlot> textures_;
};

}  // namespace engine
