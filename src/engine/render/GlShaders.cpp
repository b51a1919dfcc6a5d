#include "engine/render/GlShaders.h"

#include "engine/render/GlContext.h"

namespace engine {

std::string GlShaders::GlslSource(GlApi api, const char* body) {
    // The same precisions on the desktop, so both APIs compute the same pixels.
    return std::string(GlContext::ShaderPrelude(api)) +
           (api == GlApi::Es30 ? "" : "precision highp float;\nprecision highp int;\n") + body;
}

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

const char* const GlShaders::kBasicFragment = R"(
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
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorldPos;
out vec3 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor;
    vShadow = (uShadowMatrix * world).xyz;
    gl_Position = uViewProjection * world;
}
)";

const char* const GlShaders::kWorldFragment = R"(
precision highp sampler2DShadow;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vWorldPos;
in vec3 vShadow;
uniform sampler2D uTexture;
uniform sampler2D uEnvironment;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uAmbientGround;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uCameraPos;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uSpecular;
uniform float uAmp;
uniform float uGray;
uniform int uTwoSided;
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
    vec3 toEye = uCameraPos - vWorldPos;
    float dist = length(toEye);
    if (uSpecular > 0.0) {
        // The texture's alpha says how glossy each spot is (paint, glass, rubber).
        float gloss = uSpecular * tex.a;
        vec3 v = toEye / max(dist, 1e-4);
        vec3 h = normalize(v - uLightDir);
        float spec = pow(max(dot(n, h), 0.0), 60.0) * 1.5 * sun;
        vec3 r = reflect(-v, n);
        vec3 env = texture(uEnvironment, vec2(0.5, r.y * 0.5 + 0.5)).rgb;
        float fresnel = 0.25 + 0.75 * pow(1.0 - max(dot(n, v), 0.0), 3.0);
        rgb = mix(rgb, env, clamp(gloss * fresnel, 0.0, 1.0) * 0.6) + uLightColor * spec * gloss;
        c.a = uColor.a * vColor.a;
    }
    rgb *= uAmp;
    float gray = dot(rgb, vec3(0.299, 0.587, 0.114));
    rgb = mix(rgb, vec3(gray), clamp(uGray, 0.0, 1.0));
    if (uFog != 0) {
        float f = uFog == 1 ? clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0)
                            : exp(-uFogParams.z * dist);
        rgb = mix(uFogColor, rgb, f);
    }
    fragColor = vec4(rgb, c.a);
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
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Finds edges by the light of the pixel corners and blends along them (a fast approximate
// smoothing: five lookups where the picture is flat, nine on an edge).
const char* const GlShaders::kSmoothFragment = R"(
in vec2 vUV;
uniform sampler2D uFrame;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uFrame, vUV).rgb;
    float lNW = Luma(texture(uFrame, vUV + vec2(-0.5, -0.5) * uTexel).rgb);
    float lNE = Luma(texture(uFrame, vUV + vec2(0.5, -0.5) * uTexel).rgb);
    float lSW = Luma(texture(uFrame, vUV + vec2(-0.5, 0.5) * uTexel).rgb);
    float lSE = Luma(texture(uFrame, vUV + vec2(0.5, 0.5) * uTexel).rgb);
    float lM = Luma(m);
    float lo = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float hi = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (hi - lo < max(0.06, hi * 0.15)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-4.0), vec2(4.0)) * uTexel;
    vec3 a = 0.5 * (texture(uFrame, vUV - dir * (1.0 / 6.0)).rgb +
                    texture(uFrame, vUV + dir * (1.0 / 6.0)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uFrame, vUV - dir * 0.5).rgb +
                               texture(uFrame, vUV + dir * 0.5).rgb);
    float lb = Luma(b);
    fragColor = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

}  // namespace engine
