/*
 * Draws a frame's meshes, texts, sky and shadows. A frame runs BeginFrame, DrawShadowMap if
 * wanted, DrawCamera for each camera, then EndFrame, which swaps the window. Meshes, textures and
 * the glyph page are copied to GL on first use and again when their version changes, and Evict
 * frees copies left undrawn. current_ is the program whose uniforms suit the present camera; null
 * makes the next UseBasic or UseWorld send them again. While smoothPending_ is set, the scene goes
 * into an offscreen texture that FinishSmoothing later puts onto the window.
 */
#include "engine/render/GlRenderer.h"

// The ES 3.0 API only (see GlContext).
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Font.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

// Frames a mesh or texture may go undrawn before its GL copy is freed.
constexpr uint64_t kEvictAfterFrames = 120;
constexpr int kAtlasSize = 1024;
// position 3, normal 3, uv 2, colour 4
constexpr int kFloatsPerVertex = 12;
// Texture units: the main texture, the surroundings for reflections, the shadow map, the
// offscreen frame.
constexpr int kMainUnit = 0;
constexpr int kEnvironmentUnit = 1;
constexpr int kShadowUnit = 2;

unsigned Compile(GLenum type, GlApi api, const char* body, const std::string& prefix) {
    const std::string text = GlShaders::GlslSource(api, body, prefix.c_str());
    const char* source = text.c_str();
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("GL shader does not compile: ") + log);
    }
    return shader;
}

// Describes the text vertices: 12 floats make a stride of 48 bytes, with the parts at bytes 0, 12,
// 24 and 32. glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at the
// call, so the VAO and the buffer must be bound first.
void SetupVertexLayout() {
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int offsets[4] = {0, 3, 6, 8};
    const int sizes[4] = {3, 3, 2, 4};
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(
            i, sizes[i], GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(offsets[i] * sizeof(float))));
    }
}

// Mesh vertices as uploaded: position 3 floats, normal packed in 10-bit parts, uv 2 floats,
// colour 4 bytes (28 bytes against 48 as floats).
struct PackedVertex {
    float position[3];
    uint32_t normal;
    float uv[2];
    uint8_t color[4];
};
static_assert(sizeof(PackedVertex) == 28);

// Each part is scaled to -511..511 and kept as ten bits of two's complement, x lowest: 1 becomes
// 511, -1 becomes 0x201, and (0, 0, 1) packs to 0x1FF00000. Without the mask a negative x would
// also set the bits of y and z. The top two bits stay 0.
uint32_t PackNormal(glm::vec3 n) {
    auto part = [](float v) {
        const int i = static_cast<int>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f));
        return static_cast<uint32_t>(i) & 0x3FFu;
    };
    return part(n.x) | (part(n.y) << 10) | (part(n.z) << 20);
}

uint8_t PackUnit(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Uses the same attribute numbers as SetupVertexLayout, so the basic program can read both meshes
// and text. The normalised flag turns the packed normal and colour back into floats. The
// 2_10_10_10 format demands a size of 4, though its two-bit part carries nothing here.
void SetupPackedVertexLayout() {
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, color)));
}

}  // namespace

// GL copy of one mesh. version is the mesh version it was filled from, and lastUsed is the frame
// number Evict compares. The destructor calls GL, so it has to run while the context is current.
struct GlRenderer::GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
    // The mesh let its arrays go: this copy is the only one left and is never dropped.
    bool kept = false;
    bool shortIndices = false;
    // Start (in indices) and count of each sub-mesh in the shared index buffer.
    std::vector<std::pair<size_t, size_t>> ranges;
    ~GpuMesh() {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
        glDeleteVertexArrays(1, &vao);
    }
};

struct GlRenderer::GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
    ~GpuTexture() { glDeleteTextures(1, &id); }
};

// A linked program and its uniforms by name (looked up once each).
struct GlRenderer::Program {
    GLuint id = 0;
    mutable std::unordered_map<std::string_view, GLint> locations;

    // The prefixes go after the version line (defines, shared functions).
    Program(GlApi api, const char* vertex, const char* fragment,
            const std::string& vertexPrefix = "", const std::string& fragmentPrefix = "") {
        const GLuint vs = Compile(GL_VERTEX_SHADER, api, vertex, vertexPrefix);
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, api, fragment, fragmentPrefix);
        id = glCreateProgram();
        glAttachShader(id, vs);
        glAttachShader(id, fs);
        glLinkProgram(id);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (ok == 0) {
            char log[2048] = {};
            glGetProgramInfoLog(id, sizeof(log), nullptr, log);
            // A constructor that throws gets no destructor call, so the program is deleted by
            // hand.
            glDeleteProgram(id);
            throw std::runtime_error(std::string("GL program does not link: ") + log);
        }
    }
    ~Program() { glDeleteProgram(id); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // name must outlive the program (string literals).
    GLint operator[](std::string_view name) const {
        auto found = locations.find(name);
        if (found == locations.end()) {
            // A name the linked program lacks is stored as -1, and GL ignores uniform calls on -1,
            // so setting a uniform the compiler dropped does no harm. GL needs the name
            // nul-terminated, which string literals are.
            found = locations.emplace(name, glGetUniformLocation(id, name.data())).first;
        }
        return found->second;
    }
};

// The framebuffer pictures are drawn into: a colour and a depth buffer of one size.
struct GlRenderer::Offscreen {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    ~Offscreen() {
        glDeleteRenderbuffers(1, &depth);
        glDeleteRenderbuffers(1, &color);
        glDeleteFramebuffers(1, &framebuffer);
    }
};

// The shadow map and the offscreen frame, made when first needed and remade on a new size.
struct GlRenderer::Targets {
    GLuint shadowFbo = 0;
    GLuint shadowMap = 0;
    int shadowSize = 0;
    GLuint frameFbo = 0;
    GLuint frameColor = 0;
    GLuint frameDepth = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    GLuint emptyVao = 0;

    ~Targets() {
        DropShadow();
        DropFrame();
        glDeleteVertexArrays(1, &emptyVao);
    }
    // GL ignores the name 0 when deleting, so this works on a target that was never made, and
    // zeroing the names lets it run twice.
    void DropShadow() {
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowMap);
        shadowFbo = shadowMap = 0;
        shadowSize = 0;
    }
    void DropFrame() {
        glDeleteFramebuffers(1, &frameFbo);
        glDeleteTextures(1, &frameColor);
        glDeleteRenderbuffers(1, &frameDepth);
        frameFbo = frameColor = frameDepth = 0;
        frameWidth = frameHeight = 0;
    }
    bool EnsureShadow(int size) {
        if (shadowSize == size && shadowFbo != 0) {
            return true;
        }
        DropShadow();
        glGenTextures(1, &shadowMap);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With a compare mode, a lookup returns whether the reference depth is at most the stored
        // one. Linear filtering then blends the results of neighbouring texels, which softens the
        // shadow's edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            DropShadow();
            return false;
        }
        shadowSize = size;
        return true;
    }
    // Where the perspective views draw when their edges are smoothed: a colour texture the
    // smoothing pass reads (8 bits a channel, which the software rasteriser samples on its
    // fast path) and a depth buffer of the window's size.
    bool EnsureFrame(int width, int height) {
        if (frameWidth == width && frameHeight == height && frameFbo != 0) {
            return true;
        }
        DropFrame();
        glGenTextures(1, &frameColor);
        glBindTexture(GL_TEXTURE_2D, frameColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &frameDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, frameDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &frameFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frameDepth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            DropFrame();
            return false;
        }
        frameWidth = width;
        frameHeight = height;
        return true;
    }
};

// Needs the window's GL context to be current. The font is loaded first, so a missing font throws
// before a program is compiled. The world and shiny programs share their sources; a define put in
// front of both stages makes the shiny variant.
GlRenderer::GlRenderer(Window& window) : window_(window), targets_(std::make_unique<Targets>()) {
    Font& font = Font::LoadDefault();
    atlas_ = std::make_unique<GlyphAtlas>(font, kAtlasSize);

    const std::string fog = GlShaders::kFogFunction;
    const std::string shiny = GlShaders::kShinyDefine;
    basic_ = std::make_unique<Program>(window.api(), GlShaders::kBasicVertex,
                                       GlShaders::kBasicFragment, fog);
    world_ = std::make_unique<Program>(window.api(), GlShaders::kWorldVertex,
                                       GlShaders::kWorldFragment, fog);
    shiny_ = std::make_unique<Program>(window.api(), GlShaders::kWorldVertex,
                                       GlShaders::kWorldFragment, shiny + fog, shiny);
    sky_ = std::make_unique<Program>(window.api(), GlShaders::kSkyVertex, GlShaders::kSkyFragment);
    depth_ =
        std::make_unique<Program>(window.api(), GlShaders::kDepthVertex, GlShaders::kDepthFragment);
    smooth_ = std::make_unique<Program>(window.api(), GlShaders::kSmoothVertex,
                                        GlShaders::kSmoothFragment);

    // The layout of the text buffer is recorded once here, and DrawText later replaces just the
    // contents. Unbinding the VAO keeps later calls from changing it.
    glGenVertexArrays(1, &textVao_);
    glGenBuffers(1, &textVbo_);
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
    SetupVertexLayout();
    glBindVertexArray(0);
    // The core profile does not draw without a bound VAO, so the sky and smoothing triangles,
    // which use no vertex buffer, bind this empty one.
    glGenVertexArrays(1, &targets_->emptyVao);
}

// These deletions are GL calls, so the context must still exist and the window has to outlive the
// renderer. The programs follow when their members are destroyed after this body.
GlRenderer::~GlRenderer() {
    offscreen_.reset();
    meshes_.clear();
    textures_.clear();
    glDeleteTextures(1, &atlasTexture_);
    glDeleteBuffers(1, &textVbo_);
    glDeleteVertexArrays(1, &textVao_);
    targets_.reset();
}

// Must come before the other drawing calls of a frame, which read the size, lighting and smoothing
// state set here. lighting_ is a corrected copy: the direction gets unit length, so (0, -2, 0)
// becomes (0, -1, 0), a zero direction becomes straight down, and without a light the light colour
// is black and adds nothing.
void GlRenderer::BeginFrame(int width, int height, const FrameLighting& lighting) {
    ++frame_;
    width_ = width;
    height_ = height;
    lighting_ = lighting;
    if (glm::length(lighting_.lightDirection) > 0.0f) {
        lighting_.lightDirection = glm::normalize(lighting_.lightDirection);
    } else {
        lighting_.lightDirection = glm::vec3(0.0f, -1.0f, 0.0f);
    }
    if (!lighting.hasLight) {
        lighting_.lightColor = Color::Black();
    }
    fogMode_ = lighting.fog ? (lighting.fogExponential ? 2 : 1) : 0;
    current_ = nullptr;
    // The size check keeps EnsureFrame from making an empty texture for a window without area. If
    // the target cannot be made the flag is false, and the frame is drawn unsmoothed onto the
    // window.
    smoothPending_ =
        lighting.smoothEdges && width > 0 && height > 0 && targets_->EnsureFrame(width, height);
    // Bound after EnsureFrame, which leaves framebuffer 0 bound when it builds. glClear obeys the
    // scissor box and the depth mask, so both are reset first; otherwise the last camera of the
    // previous frame would limit this clear.
    glBindFramebuffer(GL_FRAMEBUFFER, SceneFramebuffer());
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Fills the shadow map with the casters' depth as seen from the light. Call it after BeginFrame
// and before the cameras that show shadows, since UseWorld binds the finished map. Materials play
// no part: the depth program is given just the mesh and its transform.
void GlRenderer::DrawShadowMap(const glm::mat4& lightViewProjection,
                               const std::vector<DrawItem>& casters) {
    const int size = lighting_.shadowMapSize;
    if (!lighting_.shadows || size <= 0 || !targets_->EnsureShadow(size)) {
        lighting_.shadows = false;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, targets_->shadowFbo);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    // Pushes the stored depth slightly away from the light, so a lit surface does not shadow
    // itself through rounding. Too large an offset would detach shadows from their casters.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(depth_->id);
    current_ = depth_.get();
    glUniformMatrix4fv((*depth_)["uViewProjection"], 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection));
    const GLint model = (*depth_)["uModel"];
    for (const DrawItem& item : casters) {
        // Upload also marks the mesh as used this frame, so a caster outside the camera's view is
        // not evicted. at() throws if the item names a sub-mesh that does not exist.
        GpuMesh& gpu = Upload(*item.mesh);
        const auto [start, count] = gpu.ranges.at(static_cast<size_t>(item.subMesh));
        if (count == 0) {
            continue;
        }
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.localToWorld));
        DrawRange(gpu, start, count);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, SceneFramebuffer());
    glViewport(0, 0, width_, height_);
    current_ = nullptr;
}

// The answer changes within a frame: the offscreen texture until FinishSmoothing has run, then 0,
// which is the window.
unsigned GlRenderer::SceneFramebuffer() const {
    return smoothPending_ ? targets_->frameFbo : 0;
}

// Returns the mesh's GL copy, made or refreshed when needed. Copies are found by the mesh's id. A
// new slot has version 0, so the first upload relies on the mesh's version being something else.
GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
    auto& slot = meshes_[mesh.id()];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ebo);
        glBindVertexArray(slot->vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ebo);
        SetupPackedVertexLayout();
    }
    GpuMesh& gpu = *slot;
    gpu.lastUsed = frame_;
    if (gpu.version == mesh.version()) {
        return gpu;
    }
    gpu.version = mesh.version();
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& col = mesh.colors();
    std::vector<PackedVertex> data(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        // Arrays that are missing or too short are filled in per vertex with a zero normal, uv (0,
        // 0) and white, which leaves the material's colour unchanged.
        const glm::vec3 normal = i < n.size() ? n[i] : glm::vec3(0.0f);
        const glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0.0f);
        const Color c = i < col.size() ? col[i] : Color::White();
        data[i] = {{v[i].x, v[i].y, v[i].z},
                   PackNormal(normal),
                   {t.x, t.y},
                   {PackUnit(c.r), PackUnit(c.g), PackUnit(c.b), PackUnit(c.a)}};
    }
    // Two-byte indices where they reach every vertex.
    gpu.shortIndices = v.size() <= 0xFFFFu;
    std::vector<uint32_t> indices;
    gpu.ranges.clear();
    // The sub-meshes lie one after the other in a single index buffer: with 36 and 12 indices the
    // ranges become (0, 36) and (36, 12).
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tri = mesh.GetTriangles(s);
        gpu.ranges.emplace_back(indices.size(), tri.size());
        indices.insert(indices.end(), tri.begin(), tri.end());
    }
    // The index buffer binding belongs to the VAO, so the right VAO must be bound before index
    // data is sent; otherwise another mesh's indices could be overwritten.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(PackedVertex)),
                 data.data(), GL_STATIC_DRAW);
    // 65535 vertices still fit two bytes, as their highest index is 65534; one vertex more
    // switches to four.
    if (gpu.shortIndices) {
        const std::vector<uint16_t> shorts(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(shorts.size() * sizeof(uint16_t)), shorts.data(),
                     GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
    // Both buffers are filled by now, so the arrays are no longer needed here. kept stops Evict
    // from ageing out a copy that could not be rebuilt without them.
    if (!mesh.readable()) {
        gpu.kept = true;
        // The draw item only lends the mesh; it belongs to a renderer that lets it change.
        const_cast<Mesh&>(mesh).ReleaseArrays();
    }
    return gpu;
}

// Binds the texture to the active unit, uploading it first if its version is new, and returns its
// GL name; the caller chooses the unit beforehand. Null stands for the shared white texture.
// Filter and wrap modes are sent together with the pixels, so a change to one of them takes effect
// once the version moves too.
unsigned GlRenderer::TextureFor(const Texture* texture) {
    if (texture == nullptr) {
        texture = Texture::White().get();
    }
    auto& slot = textures_[texture->id()];
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        glGenTextures(1, &slot->id);
    }
    GpuTexture& gpu = *slot;
    gpu.lastUsed = frame_;
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (gpu.version != texture->version()) {
        gpu.version = texture->version();
        const Image& img = texture->image();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, img.pixels().data());
        const bool point = texture->filterMode == FilterMode::Point;
        // Point textures get no mipmaps, so their filter must not ask for them: GL treats a
        // texture as incomplete when levels it needs are missing.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        point ? GL_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        const GLint wrap =
            texture->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (!point) {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
    }
    return gpu.id;
}

// Holds the glyph page as a one-channel texture. When the page's version has changed the whole
// page is sent again, so DrawText packs all of a text's glyphs before this runs.
unsigned GlRenderer::AtlasTexture() {
    if (atlasTexture_ == 0) {
        glGenTextures(1, &atlasTexture_);
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    if (atlasVersion_ != atlas_->version()) {
        atlasVersion_ = atlas_->version();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_->size(), atlas_->size(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas_->pixels().data());
    }
    return atlasTexture_;
}

// Sends what stays the same for a whole camera. Nothing is sent if the program is already current,
// so a change of camera or lighting must set current_ to null first, as DrawCamera and BeginFrame
// do. uFog is left to DrawCamera, because it can differ from item to item.
void GlRenderer::UseBasic(const CameraPass& pass) {
    if (current_ == basic_.get()) {
        return;
    }
    current_ = basic_.get();
    const Program& p = *basic_;
    glUseProgram(p.id);
    glUniform1i(p["uTexture"], kMainUnit);
    glUniform3fv(p["uLightDir"], 1, glm::value_ptr(lighting_.lightDirection));
    const Color lc = lighting_.lightColor;
    glUniform3f(p["uLightColor"], lc.r, lc.g, lc.b);
    const Color a = lighting_.ambient;
    glUniform3f(p["uAmbient"], a.r, a.g, a.b);
    const Color f = lighting_.fogColor;
    glUniform3f(p["uFogColor"], f.r, f.g, f.b);
    glUniform3f(p["uFogParams"], lighting_.fogStart, lighting_.fogEnd, lighting_.fogDensity);
    glUniformMatrix4fv(p["uView"], 1, GL_FALSE, glm::value_ptr(pass.view));
    glUniformMatrix4fv(p["uProjection"], 1, GL_FALSE, glm::value_ptr(pass.projection));
}

// Works like UseBasic, for lit surfaces in perspective views. The shiny and plain programs each
// keep their own uniforms, so going from one to the other sends the full set again.
void GlRenderer::UseWorld(const CameraPass& pass, bool shiny) {
    const Program* program = shiny ? shiny_.get() : world_.get();
    if (current_ == program) {
        return;
    }
    current_ = program;
    const Program& p = *program;
    glUseProgram(p.id);
    glUniform1i(p["uTexture"], kMainUnit);
    glUniform1i(p["uEnvironment"], kEnvironmentUnit);
    glUniform1i(p["uShadowMap"], kShadowUnit);
    glUniform3fv(p["uLightDir"], 1, glm::value_ptr(lighting_.lightDirection));
    const Color lc = lighting_.lightColor;
    glUniform3f(p["uLightColor"], lc.r, lc.g, lc.b);
    const Color a = lighting_.ambient;
    glUniform3f(p["uAmbient"], a.r, a.g, a.b);
    const Color g = lighting_.ambientGround;
    glUniform3f(p["uAmbientGround"], g.r, g.g, g.b);
    const Color f = lighting_.fogColor;
    glUniform3f(p["uFogColor"], f.r, f.g, f.b);
    glUniform3f(p["uFogParams"], lighting_.fogStart, lighting_.fogEnd, lighting_.fogDensity);
    glUniform1i(p["uFog"], pass.fog ? fogMode_ : 0);
    glUniform3fv(p["uCameraPos"], 1, glm::value_ptr(pass.position));
    const glm::mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(p["uViewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
    const bool shadows = lighting_.shadows && targets_->shadowMap != 0;
    glUniform1i(p["uShadows"], shadows ? 1 : 0);
    glUniform1f(p["uShadowStrength"], lighting_.shadowStrength);
    glUniformMatrix4fv(p["uShadowMatrix"], 1, GL_FALSE, glm::value_ptr(lighting_.shadowMatrix));
    // The main unit must be active again afterwards, since TextureFor and AtlasTexture bind to
    // whichever unit is active.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadows ? targets_->shadowMap : 0);
    glActiveTexture(GL_TEXTURE0 + kMainUnit);
}

// Sends what changes per item to the program that UseBasic or UseWorld has just made current.
// world must say which of the two it was, because their uniforms differ. Blending, depth writes
// and culling are set at the end, which leaves the transform and the draw call to the caller.
void GlRenderer::SetMaterial(const DrawItem& item, bool text, bool world) {
    const Material& m = *item.material;
    const Shader& s = m.shader();
    const Program& p = *current_;
    const Color c = m.color() * item.tint;
    glUniform4f(p["uColor"], c.r, c.g, c.b, c.a);
    glUniform1f(p["uAmp"], m.GetFloat("_Amp"));
    glUniform1f(p["uGray"], m.GetFloat("_Grayscale"));
    if (world) {
        const float specular = m.GetFloat("_Specular");
        glUniform1f(p["uSpecular"], specular);
        glUniform1i(p["uTwoSided"], s.twoSided() ? 1 : 0);
        // Agrees with the choice in DrawCamera, which uses the shiny program when _Specular is
        // above 0; other items need no reflection picture. The material's own picture wins over
        // the scene's.
        if (specular > 0.0f) {
            glActiveTexture(GL_TEXTURE0 + kEnvironmentUnit);
            const std::shared_ptr<Texture> own = m.GetTexture("_Cube");
            TextureFor(own ? own.get() : lighting_.environment);
            glActiveTexture(GL_TEXTURE0 + kMainUnit);
        }
    } else {
        glUniform1i(p["uLit"], s.lit() && !text ? 1 : 0);
        glUniform1i(p["uText"], text ? 1 : 0);
        glUniform1i(p["uEffect"], static_cast<int>(s.effect()));
        glUniform1f(p["uProgress"], m.GetFloat("_Progress"));
        glUniform1f(p["uCutoff"], m.GetFloat("_Cutoff"));
    }
    // Scale in x and y, offset in z and w. Text keeps 1 and 0, because its UVs already point at
    // exact places in the atlas.
    glm::vec4 st(1.0f, 1.0f, 0.0f, 0.0f);
    if (!text) {
        st = glm::vec4(m.mainTextureScale(), m.mainTextureOffset());
    }
    glUniform4fv(p["uTexST"], 1, glm::value_ptr(st));
    glActiveTexture(GL_TEXTURE0 + kMainUnit);
    if (text) {
        AtlasTexture();
    } else {
        const Texture* tex = item.mainTexture != nullptr ? item.mainTexture : m.mainTexture().get();
        TextureFor(tex);
    }
    SetBlendAndFaces(item, text);
}

void GlRenderer::SetBlendAndFaces(const DrawItem& item, bool text) {
    const Shader& s = item.material->shader();
    if (item.transparent()) {
        // Alpha has its own factors so that it adds up as coverage: 0.5 laid over an empty target
        // gives 0.5, where GL_SRC_ALPHA would give 0.25. Pictures made by DrawToImage keep this
        // alpha.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent items are tested against depth but do not write it, so one does not hide
        // another drawn after it.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    if (s.decal()) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls the decal towards the camera, so it wins over the surface it lies on.
        glPolygonOffset(-1.0f, -4.0f);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (s.twoSided() || text) {
        glDisable(GL_CULL_FACE);
    } else {
        // Front faces normally wind clockwise. A scale of (-1, 1, 1) has determinant -1, so
        // counter-clockwise counts as front instead.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // A mirroring transform (negative scale) turns the winding over.
        glFrontFace(glm::determinant(glm::mat3(item.localToWorld)) < 0.0f ? GL_CCW : GL_CW);
    }
}

void GlRenderer::DrawMesh(const DrawItem& item, GpuMesh& gpu, size_t start, size_t count) {
    const Program& p = *current_;
    glUniformMatrix4fv(p["uModel"], 1, GL_FALSE, glm::value_ptr(item.localToWorld));
    // The inverse transpose keeps normals at right angles to stretched surfaces: for a scale of
    // (2, 1, 1) it multiplies them by (0.5, 1, 1).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.localToWorld)));
    glUniformMatrix3fv(p["uNormalMatrix"], 1, GL_FALSE, glm::value_ptr(normalMatrix));
    DrawRange(gpu, start, count);
}

void GlRenderer::DrawRange(const GpuMesh& gpu, size_t start, size_t count) {
    glBindVertexArray(gpu.vao);
    // GL wants the offset in bytes: index 36 is at byte 72 with two-byte indices and at byte 144
    // with four-byte ones.
    const size_t indexSize = gpu.shortIndices ? sizeof(uint16_t) : sizeof(uint32_t);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count),
                   gpu.shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(start * indexSize));
}

// Draws one triangle without a vertex buffer. DrawCamera calls it after the opaque items and
// before the first transparent one, so transparent items blend over the sky. The depth test stays
// on from DrawCamera, while depth writes are off so the sky leaves no depth behind. Setting
// current_ makes the next item bind its own program again.
void GlRenderer::DrawSky(const CameraPass& pass) {
    const Program& p = *sky_;
    glUseProgram(p.id);
    current_ = sky_.get();
    const glm::mat4 inverse = glm::inverse(pass.projection * pass.view);
    glUniformMatrix4fv(p["uInverseViewProjection"], 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(p["uCameraPos"], 1, glm::value_ptr(pass.position));
    glUniform3fv(p["uLightDir"], 1, glm::value_ptr(lighting_.lightDirection));
    const auto set = [&p](std::string_view name, Color c) { glUniform3f(p[name], c.r, c.g, c.b); };
    set("uZenith", lighting_.skyZenith);
    set("uHorizon", lighting_.skyHorizon);
    set("uGround", lighting_.skyGround);
    set("uSunColor", lighting_.sunColor);
    glUniform1i(p["uSun"], lighting_.hasLight ? 1 : 0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(targets_->emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Does its work once per frame and otherwise returns at once, so DrawCamera, ReadPixels and
// EndFrame can all call it. Clearing the flag also turns SceneFramebuffer back to the window for
// the rest of the frame.
void GlRenderer::FinishSmoothing() {
    if (!smoothPending_) {
        return;
    }
    smoothPending_ = false;
    // The perspective views, drawn into the frame texture, go onto the window smoothed; it
    // covers every pixel, so the window needs no clear of its colour.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    const Program& p = *smooth_;
    glUseProgram(p.id);
    current_ = smooth_.get();
    glUniform1i(p["uFrame"], kMainUnit);
    glActiveTexture(GL_TEXTURE0 + kMainUnit);
    glBindTexture(GL_TEXTURE_2D, targets_->frameColor);
    glBindVertexArray(targets_->emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    current_ = nullptr;
}

// Draws one camera's items in the order given. Opaque items must come before transparent ones, or
// the sky would be drawn too early. Perspective views belong before flat ones, because the first
// flat view ends the smoothing and later views go onto the window unsmoothed.
void GlRenderer::DrawCamera(const CameraPass& pass, const std::vector<DrawItem>& items) {
    // Flat views go straight onto the window, over the smoothed perspective views.
    if (!pass.fog) {
        FinishSmoothing();
    }
    const GLint x = static_cast<GLint>(pass.pixelRect.x);
    const GLint y = static_cast<GLint>(pass.pixelRect.y);
    const GLsizei w = static_cast<GLsizei>(pass.pixelRect.width);
    const GLsizei h = static_cast<GLsizei>(pass.pixelRect.height);
    glViewport(x, y, w, h);
    // The viewport does not limit glClear but the scissor box does, so a camera with a small
    // rectangle leaves the pixels around it alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    GLbitfield clear = 0;
    if (pass.clearColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
        // A transparent item drawn last leaves depth writes off, and glClear would then skip the
        // depth buffer.
        glDepthMask(GL_TRUE);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear != 0) {
        glClear(clear);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    current_ = nullptr;

    bool skyDrawn = !pass.sky;
    for (const DrawItem& item : items) {
        if (!skyDrawn && item.transparent()) {
            DrawSky(pass);
            skyDrawn = true;
        }
        if (item.kind == DrawKind::Text) {
            UseBasic(pass);
            glUniform1i((*basic_)["uFog"], pass.fog ? fogMode_ : 0);
            DrawText(item);
            continue;
        }
        GpuMesh& gpu = Upload(*item.mesh);
        const auto [start, count] = gpu.ranges.at(static_cast<size_t>(item.subMesh));
        if (count == 0) {
            continue;
        }
        const Shader& shader = item.material->shader();
        // The world programs take lit items without an effect in perspective views. Unlit items,
        // items with an effect and those of flat views use the basic program, as text does.
        const bool world = pass.fog && shader.lit() && shader.effect() == ShaderEffect::None;
        if (world) {
            UseWorld(pass, item.material->GetFloat("_Specular") > 0.0f);
        } else {
            UseBasic(pass);
            glUniform1i((*basic_)["uFog"], pass.fog && shader.fogged() ? fogMode_ : 0);
        }
        SetMaterial(item, false, world);
        DrawMesh(item, gpu, start, count);
    }
    if (!skyDrawn) {
        DrawSky(pass);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

void GlRenderer::DrawText(const DrawItem& item) {
    const TextMesh& text = *item.text;
    const TextMesh::Layout layout = text.LayOut();
    const int px = text.fontSize;
    // Size of one font pixel in the text's own units: fontSize 32 with characterSize 1 gives
    // 0.03125. A glyph at x 0 with bearingX 2 and width 16 then runs from 0.0625 to 0.5625.
    const float unitsPerPixel = text.characterSize / static_cast<float>(px > 0 ? px : 1);
    const float inv = 1.0f / static_cast<float>(atlas_->size());
    textVertices_.clear();
    // Pack every glyph first: packing may clear the page, which would stale earlier UVs.
    for (const PlacedGlyph& g : layout.glyphs) {
        atlas_->Get(g.codepoint, px);
    }
    for (const PlacedGlyph& g : layout.glyphs) {
        const GlyphAtlas::Entry& e = atlas_->Get(g.codepoint, px);
        const GlyphBitmap& m = e.metrics;
        if (m.width == 0 || m.height == 0) {
            continue;
        }
        const float x0 = g.x + static_cast<float>(m.bearingX) * unitsPerPixel;
        const float y1 = g.baseline + static_cast<float>(m.bearingY) * unitsPerPixel;
        const float x1 = x0 + static_cast<float>(m.width) * unitsPerPixel;
        const float y0 = y1 - static_cast<float>(m.height) * unitsPerPixel;
        const float u0 = static_cast<float>(e.x) * inv;
        const float u1 = static_cast<float>(e.x + m.width) * inv;
        // Glyph rows are stored top first, so the upper edge has the smaller v.
        const float vTop = static_cast<float>(e.y) * inv;
        const float vBottom = static_cast<float>(e.y + m.height) * inv;
        const float quad[6][4] = {{x0, y0, u0, vBottom}, {x0, y1, u0, vTop}, {x1, y1, u1, vTop},
                                  {x0, y0, u0, vBottom}, {x1, y1, u1, vTop}, {x1, y0, u1, vBottom}};
        for (const auto& q : quad) {
            textVertices_.insert(textVertices_.end(),
                                 {q[0], q[1], 0.0f, 0.0f, 0.0f, 0.0f, q[2], q[3], 1, 1, 1, 1});
        }
    }
    if (textVertices_.empty()) {
        return;
    }
    // Comes after the packing, because it uploads the atlas page if new glyphs changed it.
    SetMaterial(item, true, false);
    glUniformMatrix4fv((*basic_)["uModel"], 1, GL_FALSE, glm::value_ptr(item.localToWorld));
    const glm::mat3 identity(1.0f);
    glUniformMatrix3fv((*basic_)["uNormalMatrix"], 1, GL_FALSE, glm::value_ptr(identity));
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
    // Asks for new storage with each text, so draws GL has not finished yet keep the vertices they
    // were given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textVertices_.size() * sizeof(float)),
                 textVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(textVertices_.size() / kFloatsPerVertex));
}

// Copies the window's picture, bottom row first. Call it before EndFrame, as the contents of a
// back buffer are undefined after a swap. The smoothing must be finished first, since until then
// the perspective views are not on the window.
bool GlRenderer::ReadPixels(Image& out) {
    FinishSmoothing();
    out = Image(width_, height_);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
    // The frame is opaque wherever it was drawn; blending leaves odd alpha in the buffer.
    for (size_t i = 3; i < out.pixels().size(); i += 4) {
        out.pixels()[i] = 255;
    }
    return true;
}

// Draws a pass into a picture of the size out already has. Returns false and leaves out as it was
// when that size is empty or the framebuffer is not complete. The buffers are kept and reused
// while the size stays the same. Items are lit with the lighting_ of the latest BeginFrame.
bool GlRenderer::DrawToImage(const CameraPass& pass, const std::vector<DrawItem>& items,
                             Image& out) {
    const int w = out.width();
    const int h = out.height();
    if (w <= 0 || h <= 0) {
        return false;
    }
    if (!offscreen_ || offscreen_->width != w || offscreen_->height != h) {
        offscreen_ = std::make_unique<Offscreen>();
        offscreen_->width = w;
        offscreen_->height = h;
        glGenFramebuffers(1, &offscreen_->framebuffer);
        glGenRenderbuffers(1, &offscreen_->color);
        glGenRenderbuffers(1, &offscreen_->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, offscreen_->color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, offscreen_->depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, offscreen_->framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  offscreen_->color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  offscreen_->depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_->framebuffer);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        CameraPass offscreen = pass;
        offscreen.pixelRect = {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
        // The clear keeps the background's alpha, which the screen's clear does not.
        glViewport(0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        // Without clearColor the picture starts with alpha 0, so untouched parts stay transparent.
        glClearColor(pass.background.r, pass.background.g, pass.background.b,
                     pass.clearColor ? pass.background.a : 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // DrawCamera must not clear again, or its clear to alpha 1 would overwrite the alpha set
        // above.
        offscreen.clearColor = false;
        offscreen.clearDepth = false;
        // The window's smoothing waits for its own flat views; the picture is not smoothed.
        const bool smoothPending = smoothPending_;
        smoothPending_ = false;
        DrawCamera(offscreen, items);
        smoothPending_ = smoothPending;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, SceneFramebuffer());
    glViewport(0, 0, width_, height_);
    return complete;
}

void GlRenderer::Evict() {
    // Copies marked kept do not age out below, so they are freed here by the ids of their
    // destroyed meshes.
    for (uint64_t id : Mesh::TakeDestroyedReleasedIds()) {
        meshes_.erase(id);
    }
    // A mesh last drawn in frame 10 is still there in frame 130 and goes in frame 131. If it is
    // drawn again later, Upload makes a new copy from its arrays.
    std::erase_if(meshes_, [&](const auto& kv) {
        return !kv.second->kept && frame_ - kv.second->lastUsed > kEvictAfterFrames;
    });
    std::erase_if(textures_,
                  [&](const auto& kv) { return frame_ - kv.second->lastUsed > kEvictAfterFrames; });
}

// Smoothing has to reach the back buffer before the swap. Evict comes after the frame's drawing,
// when lastUsed is up to date.
void GlRenderer::EndFrame() {
    FinishSmoothing();
    Evict();
    window_.SwapBuffers();
}

}  // namespace engine
