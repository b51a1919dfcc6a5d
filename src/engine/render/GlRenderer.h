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
// differs; Mesa's software renderer serves both). Lit
// surfaces of perspective views go through the world program (sky and ground ambient, the
// sun with its shadow map, highlights, fog); everything else through the basic program
// (unlit or Lambert surfaces, the shaders' named effects, fog, text). A view that clears to
// the sky gets the sky gradient behind its opaque surfaces. With edge smoothing on, the
// perspective views draw into a frame texture, which a smoothing pass puts onto the window
// before the flat views (the HUD) draw over it. Meshes and textures are uploaded on first
// use and again when their version changes, and dropped when not drawn for a while. Text
// uses the default font through a glyph atlas.
class GlRenderer : public Renderer {
public:
    // The window's GL context must be current. Loads the default font (throws if none).
    explicit GlRenderer(Window& window);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void BeginFrame(int width, int height, const FrameLighting& lighting) override;
    void DrawShadowMap(const glm::mat4& lightViewProjection,
                       const std::vector<DrawItem>& casters) override;
    void DrawCamera(const CameraPass& pass, const std::vector<DrawItem>& items) override;
    bool ReadPixels(Image& out) override;
    // Through a framebuffer object of the picture's size, kept for the next picture.
    bool DrawToImage(const CameraPass& pass, const std::vector<DrawItem>& items,
                     Image& out) override;
    void EndFrame() override;

private:
    struct GpuMesh;
    struct GpuTexture;
    struct Program;
    struct Targets;

    GpuMesh& Upload(const Mesh& mesh);
    unsigned TextureFor(const Texture* texture);
    unsigned AtlasTexture();
    void UseBasic(const CameraPass& pass);
    // The shiny program for surfaces with highlights, the plain one for the rest.
    void UseWorld(const CameraPass& pass, bool shiny);
    void SetMaterial(const DrawItem& item, bool text, bool world);
    void SetBlendAndFaces(const DrawItem& item, bool text);
    // With the current program.
    void DrawMesh(const DrawItem& item, GpuMesh& gpu, size_t start, size_t count);
    void DrawRange(const GpuMesh& gpu, size_t start, size_t count);
    void DrawText(const DrawItem& item);
    void DrawSky(const CameraPass& pass);
    // Where the perspective views draw: the frame texture while smoothing is pending, else the
    // window.
    unsigned SceneFramebuffer() const;
    // Draws the frame texture onto the window through the smoothing pass (once a frame).
    void FinishSmoothing();
    void Evict();

    Window& window_;
    std::unique_ptr<Program> basic_;
    std::unique_ptr<Program> world_;
    std::unique_ptr<Program> shiny_;
    std::unique_ptr<Program> sky_;
    std::unique_ptr<Program> depth_;
    std::unique_ptr<Program> smooth_;
    std::unique_ptr<Targets> targets_;
    FrameLighting lighting_;
    const Program* current_ = nullptr;
    bool smoothPending_ = false;
    std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<uint64_t, std::unique_ptr<GpuTexture>> textures_;
    std::unique_ptr<GlyphAtlas> atlas_;
    unsigned atlasTexture_ = 0;
    uint64_t atlasVersion_ = 0;
    unsigned textVao_ = 0;
    unsigned textVbo_ = 0;
    std::vector<float> textVertices_;
    struct Offscreen;
    std::unique_ptr<Offscreen> offscreen_;
    int fogMode_ = 0;
    int width_ = 0;
    int height_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
