#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// The ES 3.0 API only (see GlContext).
#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Font.h"
#include "engine/render/GlContext.h"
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
constexpr int kAtlasSize = 2048;
// position 3, normal 3, uv 2, colour 4
constexpr int kFloatsPerVertex = 12;

// Shader bodies; GlContext::ShaderPrelude goes before each.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
out vec3 vNormal;
out vec2 vUV;
out vec2 vRawUV;
out vec4 vColor;
out vec3 vViewPos;
void main() {
    vec4 view = uView * uModel * vec4(aPosition, 1.0);
    vViewPos = view.xyz;
    vNormal = uNormalMatrix * aNormal;
    vRawUV = aUV;
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor;
    gl_Position = uProjection * view;
}
)";

const char* kFragmentShader = R"(
in vec3 vNormal;
in vec2 vUV;
in vec2 vRawUV;
in vec4 vColor;
in vec3 vViewPos;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLit;
uniform int uText;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform float uAmp;
uniform float uGray;
uniform int uEffect;
uniform float uProgress;
uniform float uCutoff;
out vec4 fragColor;
void main() {
    if (uEffect == 1 && vRawUV.x > uProgress) discard;
    if (uEffect == 2 && vRawUV.x > uCutoff) discard;
    vec4 tex = texture(uTexture, vUV);
    if (uText == 1) tex = vec4(1.0, 1.0, 1.0, tex.r);
    vec4 c = tex * uColor * vColor;
    if (uLit == 1) {
        float ndl = 1.0;
        if (dot(vNormal, vNormal) > 1e-6) ndl = max(dot(normalize(vNormal), -uLightDir), 0.0);
        c.rgb *= uAmbient + uLightColor * ndl;
    }
    if (uEffect == 3) {
        float d = abs(vRawUV.x + vRawUV.y * 0.3 - uProgress);
        c.rgb += vec3(0.6 * (1.0 - smoothstep(0.0, 0.15, d)));
    }
    c.rgb *= uAmp;
    float gray = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(gray), clamp(uGray, 0.0, 1.0));
    if (uFog != 0) {
        float dist = length(vViewPos);
        float f = uFog == 1 ? clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0)
                            : exp(-uFogParams.z * dist);
        c.rgb = mix(uFogColor, c.rgb, f);
    }
    fragColor = c;
}
)";

unsigned Compile(GLenum type, GlApi api, const char* body) {
    const GLuint shader = glCreateShader(type);
    const std::string_view prelude = GlContext::ShaderPrelude(api);
    const char* parts[2] = {prelude.data(), body};
    const GLint lengths[2] = {static_cast<GLint>(prelude.size()), -1};
    glShaderSource(shader, 2, parts, lengths);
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

}  // namespace

struct GlRenderer::GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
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

struct GlRenderer::Uniforms {
    GLint model, view, projection, normalMatrix, texST, texture, color, lit, text, lightDir,
        lightColor, ambient, fog, fogColor, fogParams, amp, gray, effect, progress, cutoff;
};

GlRenderer::GlRenderer(Window& window) : window_(window), u_(std::make_unique<Uniforms>()) {
    Font& font = Font::LoadDefault();
    atlas_ = std::make_unique<GlyphAtlas>(font, kAtlasSize);

    const GLuint vs = Compile(GL_VERTEX_SHADER, window.api(), kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, window.api(), kFragmentShader);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof(log), nullptr, log);
        throw std::runtime_error(std::string("GL program does not link: ") + log);
    }
    const auto loc = [&](const char* name) { return glGetUniformLocation(program_, name); };
    *u_ = {loc("uModel"), loc("uView"),     loc("uProjection"), loc("uNormalMatrix"),
           loc("uTexST"), loc("uTexture"),  loc("uColor"),      loc("uLit"),
           loc("uText"),  loc("uLightDir"), loc("uLightColor"), loc("uAmbient"),
           loc("uFog"),   loc("uFogColor"), loc("uFogParams"),  loc("uAmp"),
           loc("uGray"),  loc("uEffect"),   loc("uProgress"),   loc("uCutoff")};

    glGenVertexArrays(1, &textVao_);
    glGenBuffers(1, &textVbo_);
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
    SetupVertexLayout();
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    meshes_.clear();
    textures_.clear();
    glDeleteTextures(1, &atlasTexture_);
    glDeleteBuffers(1, &textVbo_);
    glDeleteVertexArrays(1, &textVao_);
    glDeleteProgram(program_);
}

void GlRenderer::BeginFrame(int width, int height, const FrameLighting& lighting) {
    ++frame_;
    width_ = width;
    height_ = height;
    glUseProgram(program_);
    glUniform1i(u_->texture, 0);
    const glm::vec3 dir = glm::length(lighting.lightDirection) > 0.0f
                              ? glm::normalize(lighting.lightDirection)
                              : glm::vec3(0.0f, -1.0f, 0.0f);
    glUniform3fv(u_->lightDir, 1, glm::value_ptr(dir));
    const Color lc = lighting.hasLight ? lighting.lightColor : Color::Black();
    glUniform3f(u_->lightColor, lc.r, lc.g, lc.b);
    glUniform3f(u_->ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    fogMode_ = lighting.fog ? (lighting.fogExponential ? 2 : 1) : 0;
    glUniform3f(u_->fogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
    glUniform3f(u_->fogParams, lighting.fogStart, lighting.fogEnd, lighting.fogDensity);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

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
        SetupVertexLayout();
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
    std::vector<float> data;
    data.reserve(v.size() * kFloatsPerVertex);
    for (size_t i = 0; i < v.size(); ++i) {
        const glm::vec3 normal = i < n.size() ? n[i] : glm::vec3(0.0f);
        const glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0.0f);
        const Color c = i < col.size() ? col[i] : Color::White();
        data.insert(data.end(), {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z, t.x, t.y,
                                 c.r, c.g, c.b, c.a});
    }
    std::vector<uint32_t> indices;
    gpu.ranges.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tri = mesh.GetTriangles(s);
        gpu.ranges.emplace_back(indices.size(), tri.size());
        indices.insert(indices.end(), tri.begin(), tri.end());
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    return gpu;
}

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
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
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

void GlRenderer::SetMaterial(const DrawItem& item, bool text) {
    const Material& m = *item.material;
    const Shader& s = m.shader();
    const Color c = m.color() * item.tint;
    glUniform4f(u_->color, c.r, c.g, c.b, c.a);
    glUniform1i(u_->lit, s.lit() && !text ? 1 : 0);
    glUniform1i(u_->text, text ? 1 : 0);
    glUniform1f(u_->amp, m.GetFloat("_Amp"));
    glUniform1f(u_->gray, m.GetFloat("_Grayscale"));
    glUniform1i(u_->effect, static_cast<int>(s.effect()));
    glUniform1f(u_->progress, m.GetFloat("_Progress"));
    glUniform1f(u_->cutoff, m.GetFloat("_Cutoff"));
    glm::vec4 st(1.0f, 1.0f, 0.0f, 0.0f);
    if (!text) {
        st = glm::vec4(m.mainTextureScale(), m.mainTextureOffset());
    }
    glUniform4fv(u_->texST, 1, glm::value_ptr(st));
    glActiveTexture(GL_TEXTURE0);
    if (text) {
        AtlasTexture();
    } else {
        const Texture* tex = item.mainTexture != nullptr ? item.mainTexture : m.mainTexture().get();
        TextureFor(tex);
    }
    if (item.transparent()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    if (s.twoSided() || text) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // A mirroring transform (negative scale) turns the winding over.
        glFrontFace(glm::determinant(glm::mat3(item.localToWorld)) < 0.0f ? GL_CCW : GL_CW);
    }
}

void GlRenderer::DrawCamera(const CameraPass& pass, const std::vector<DrawItem>& items) {
    const GLint x = static_cast<GLint>(pass.pixelRect.x);
    const GLint y = static_cast<GLint>(pass.pixelRect.y);
    const GLsizei w = static_cast<GLsizei>(pass.pixelRect.width);
    const GLsizei h = static_cast<GLsizei>(pass.pixelRect.height);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    GLbitfield clear = 0;
    if (pass.clearColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
        glDepthMask(GL_TRUE);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear != 0) {
        glClear(clear);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glUniform1i(u_->fog, pass.fog ? fogMode_ : 0);
    glUniformMatrix4fv(u_->view, 1, GL_FALSE, glm::value_ptr(pass.view));
    glUniformMatrix4fv(u_->projection, 1, GL_FALSE, glm::value_ptr(pass.projection));

    for (const DrawItem& item : items) {
        if (item.kind == DrawKind::Text) {
            DrawText(item);
            continue;
        }
        GpuMesh& gpu = Upload(*item.mesh);
        const auto [start, count] = gpu.ranges.at(static_cast<size_t>(item.subMesh));
        if (count == 0) {
            continue;
        }
        SetMaterial(item, false);
        glUniformMatrix4fv(u_->model, 1, GL_FALSE, glm::value_ptr(item.localToWorld));
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.localToWorld)));
        glUniformMatrix3fv(u_->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(start * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawText(const DrawItem& item) {
    const TextMesh& text = *item.text;
    const TextMesh::Layout layout = text.LayOut();
    const int px = text.fontSize;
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
    SetMaterial(item, true);
    glUniformMatrix4fv(u_->model, 1, GL_FALSE, glm::value_ptr(item.localToWorld));
    const glm::mat3 identity(1.0f);
    glUniformMatrix3fv(u_->normalMatrix, 1, GL_FALSE, glm::value_ptr(identity));
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textVertices_.size() * sizeof(float)),
                 textVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(textVertices_.size() / kFloatsPerVertex));
}

bool GlRenderer::ReadPixels(Image& out) {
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

void GlRenderer::Evict() {
    std::erase_if(meshes_,
                  [&](const auto& kv) { return frame_ - kv.second->lastUsed > kEvictAfterFrames; });
    std::erase_if(textures_,
                  [&](const auto& kv) { return frame_ - kv.second->lastUsed > kEvictAfterFrames; });
}

void GlRenderer::EndFrame() {
    Evict();
    window_.SwapBuffers();
}

}  // namespace engine
