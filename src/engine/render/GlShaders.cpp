#include "engine/render/GlShaders.h"

#include "engine/render/GlContext.h"

namespace engine {

std::string GlShaders::GlslSource(GlApi api, const char* body, const char* defines) {
    // The same precisions on the desktop, so both APIs compute the same pixels.
    return std::string(GlContext::ShaderPrelude(api)) +
           (api == GlApi::Es30 ? "" : "precision highp float;\nprecision highp int;\n") + defines +
           body;
}

const char* const GlShaders::kShinyDefine = "#define SHINY 1\n";

// Fog by the distance to the eye (mode 1 linear between start and end, 2 exponential by
// density), worked out at the corners: it changes slowly over the ground, and on the software
// rasteriser every operation a pixel saves counts.
const char* const GlShaders::kFogFunction = R"(
float FogFactor(int mode, vec3 params, float dist) {
    if (mode == 1) return clamp((params.y - dist) / max(params.y - params.x, 1e-4), 0.0, 1.0);
    if (mode == 2) return exp(-params.z * dist);
    return 1.0;
}
)";

// position 3, normal 3, uv 2, colour 4
const char* const GlShaders::kBasicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
uniform int uFog;
uniform vec3 uFogParams;
out vec3 vNormal;
out vec2 vUV;
out vec2 vRawUV;
out vec4 vColor;
out float vFog;
void main() {
    vec4 view = uView * uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vRawUV = aUV;
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor;
    vFog = FogFactor(uFog, uFogParams, length(view.xyz));
    gl_Position = uProjection * view;
}
)";

const char* const GlShaders::kBasicFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec2 vRawUV;
in vec4 vColor;
in float vFog;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLit;
uniform int uText;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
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
    c.rgb = mix(uFogColor, c.rgb, vFog);
    fragColor = c;
}
)";

// SHINY adds highlights and the reflection of the surroundings; dull surfaces (the ground,
// the road, most scenery) go without, as a branch would cost them the same on the software
// rasteriser.
const char* const GlShaders::kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
uniform mat4 uShadowMatrix;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogParams;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vShadow;
out float vFog;
#ifdef SHINY
out vec3 vToEye;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor;
    vShadow = (uShadowMatrix * world).xyz;
    vec3 toEye = uCameraPos - world.xyz;
    vFog = FogFactor(uFog, uFogParams, length(toEye));
#ifdef SHINY
    vToEye = toEye;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const GlShaders::kWorldFragment = R"(
precision highp sampler2DShadow;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vShadow;
in float vFog;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uAmp;
uniform float uGray;
uniform int uTwoSided;
#ifdef SHINY
in vec3 vToEye;
uniform sampler2D uEnvironment;
uniform float uSpecular;
#endif
out vec4 fragColor;
void main() {
    vec4 tex = texture(uTexture, vUV);
    vec4 c = tex * uColor * vColor;
    vec3 n = vec3(0.0, 1.0, 0.0);
    float ndl = 1.0;
    if (dot(vNormal, vNormal) > 1e-6) {
        n = normalize(vNormal);
        if (uTwoSided == 1 && !gl_FrontFacing) n = -n;
        ndl = max(dot(n, -uLightDir), 0.0);
    }
    float sun = 1.0;
    if (uShadows == 1 && ndl > 0.0 && vShadow.x > 0.0 && vShadow.x < 1.0 && vShadow.y > 0.0 &&
        vShadow.y < 1.0 && vShadow.z < 1.0) {
        sun = 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, vShadow));
    }
    vec3 ambient = mix(uAmbientGround, uAmbient, n.y * 0.5 + 0.5);
    vec3 rgb = c.rgb * (ambient + uLightColor * (ndl * sun));
#ifdef SHINY
    // The texture's alpha says how glossy each spot is (paint, glass, rubber).
    float gloss = uSpecular * tex.a;
    vec3 v = normalize(vToEye);
    vec3 h = normalize(v - uLightDir);
    float spec = pow(max(dot(n, h), 0.0), 60.0) * 1.5 * sun;
    vec3 r = reflect(-v, n);
    vec3 env = texture(uEnvironment, vec2(0.5, r.y * 0.5 + 0.5)).rgb;
    float fresnel = 0.25 + 0.75 * pow(1.0 - max(dot(n, v), 0.0), 3.0);
    rgb = mix(rgb, env, clamp(gloss * fresnel, 0.0, 1.0) * 0.6) + uLightColor * spec * gloss;
    c.a = uColor.a * vColor.a;
#endif
    rgb *= uAmp;
    float gray = dot(rgb, vec3(0.299, 0.587, 0.114));
    rgb = mix(rgb, vec3(gray), clamp(uGray, 0.0, 1.0));
    fragColor = vec4(mix(uFogColor, rgb, vFog), c.a);
}
)";

// One triangle over the whole view, at the far plane; the view direction is interpolated
// from its corners (points on the far plane lie on a line between them), so each pixel only
// normalises it.
const char* const GlShaders::kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDir = far.xyz / far.w - uCameraPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const GlShaders::kSkyFragment = R"(
in vec3 vDir;
uniform vec3 uLightDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunColor;
uniform int uSun;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDir);
    vec3 c;
    if (dir.y > 0.0) {
        c = mix(uHorizon, uZenith, sqrt(dir.y));
    } else {
        c = mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    }
    if (uSun == 1) {
        float s = max(dot(dir, -uLightDir), 0.0);
        float s2 = s * s;
        float s4 = s2 * s2;
        float s8 = s4 * s4;
        float s24 = s8 * s8 * s8;
        c += uSunColor * (smoothstep(0.9994, 0.9997, s) * 1.5 + s24 * 0.35 + s4 * 0.08);
    }
    fragColor = vec4(c, 1.0);
}
)";

const char* const GlShaders::kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

const char* const GlShaders::kDepthFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

const char* const GlShaders::kSmoothVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Where the light steps between a pixel and its four neighbours, the pixel is blended with
// the two neighbours along the edge (a 1-2-1 weighting), which evens out the stair steps of
// slanted edges without blurring across them. Five unfiltered reads a pixel: on the software
// rasteriser this pass costs by the read, for every pixel of the window.
const char* const GlShaders::kSmoothFragment = R"(
uniform sampler2D uFrame;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uFrame, 0) - 1;
    vec3 m = texelFetch(uFrame, p, 0).rgb;
    vec3 n = texelFetch(uFrame, ivec2(p.x, min(p.y + 1, last.y)), 0).rgb;
    vec3 s = texelFetch(uFrame, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
    vec3 e = texelFetch(uFrame, ivec2(min(p.x + 1, last.x), p.y), 0).rgb;
    vec3 w = texelFetch(uFrame, ivec2(max(p.x - 1, 0), p.y), 0).rgb;
    float lM = Luma(m);
    float lN = Luma(n);
    float lS = Luma(s);
    float lE = Luma(e);
    float lW = Luma(w);
    float lo = min(lM, min(min(lN, lS), min(lE, lW)));
    float hi = max(lM, max(max(lN, lS), max(lE, lW)));
    // A step in light across the rows is an edge that runs along them.
    bool alongRows = abs(lN + lS - 2.0 * lM) > abs(lE + lW - 2.0 * lM);
    vec3 along = alongRows ? e + w : n + s;
    bool even = hi - lo < max(0.06, hi * 0.15);
    fragColor = vec4(even ? m : m * 0.5 + along * 0.25, 1.0);
}
)";

}  // namespace engine
