#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class GlyphAtlas;
class Mesh;
class Texture;
class TextMesh;
class Window;

// The OpenGL backend, on a GL 3.3 core or an OpenGL ES 3.0 context (GlContext holds what
// differs; Mesa's software renderer serves both). One shader program
// does lit or unlit surfaces, the shaders' named effects, fog and text; meshes and textures
// are uploaded on first use and again when their version changes, and dropped when not
// drawn for a while. Text uses the default font through a glyph atlas.
class GlRenderer : public Renderer {
public:
    // The window's GL context must be current. Loads the default font (throws if none).
    explicit GlRenderer(Window& window);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void BeginFrame(int width, int height, const FrameLighting& lighting) override;
    void DrawCamera(const CameraPass& pass, const std::vector<DrawItem>& items) override;
    bool ReadPixels(Image& out) override;
    void EndFrame() override;

private:
    struct GpuMesh;
    struct GpuTexture;
    struct Uniforms;

    GpuMesh& Upload(const Mesh& mesh);
    unsigned TextureFor(const Texture* texture);
    unsigned AtlasTexture();
    void SetMaterial(const DrawItem& item, bool text);
    void DrawText(const DrawItem& item);
    void Evict();

    Window& window_;
    unsigned program_ = 0;
    std::unique_ptr<Uniforms> u_;
    std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<uint64_t, std::unique_ptr<GpuTexture>> textures_;
    std::unique_ptr<GlyphAtlas> atlas_;
    unsigned atlasTexture_ = 0;
    uint64_t atlasVersion_ = 0;
    unsigned textVao_ = 0;
    unsigned textVbo_ = 0;
    std::vector<float> textVertices_;
    int fogMode_ = 0;
    int width_ = 0;
    int height_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
