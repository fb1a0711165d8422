/*
 * Holds the GLSL text for the mesh, shadow, effect, bloom, composite and overlay stages. No string
 * has a #version line, so the text put in front must begin with "#version 300 es", followed by the
 * #defines that choose a variant. Stages are tied together by names and numbers: a vertex stage's
 * outputs must match its fragment stage's inputs, and attribute locations must match the vertex
 * arrays. The bloom and composite fragments read the vUV that fullscreenVertex produces.
 */
#include "platform/render/ShaderSources.h"

namespace ShaderSources {

// The four vec4 attributes at locations 4 to 7 are the columns of the model matrix. vShadowCoord
// is later used without dividing by w, so uShadowMatrix must map straight into the 0..1 range of
// the shadow map. SHADOWS must be defined for both stages or neither, otherwise the fragment input
// has no matching output.
const char* const meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
out vec4 vShadowCoord;
#endif
out vec3 vWorld;
out vec4 vColor;
out vec2 vUV;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor;
    vUV = aUV;
#ifdef SHADOWS
    vShadowCoord = uShadowMatrix * world;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const meshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec4 vColor;
in vec2 vUV;
uniform vec4 uColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
#ifdef LIT
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifdef SHADOWS
in vec4 vShadowCoord;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif
#ifdef FOG
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
#endif
out vec4 fragColor;
void main() {
    vec4 albedo = uColor * vColor;
#ifdef TEXTURED
    albedo *= texture(uTexture, vUV);
#endif
    vec3 rgb = albedo.rgb;
#ifdef LIT
    // The face's own normal, whatever the mesh's normals say: the low-poly look is flat.
    vec3 normal = -normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    float diffuse = max(dot(normal, uToLight), 0.0);
    float light = 1.0;
#ifdef SHADOWS
    vec3 coord = vShadowCoord.xyz;
    if (diffuse > 0.0 && all(greaterThan(coord, vec3(0.0))) && all(lessThan(coord, vec3(1.0))))
        light = mix(1.0, texture(uShadowMap, coord), uShadowStrength);
#endif
    rgb = albedo.rgb * (uAmbient + uLightColor * diffuse * light);
#endif
#ifdef FOG
    float distanceToEye = distance(vWorld, uCameraPosition);
    float clearness = clamp((uFogRange.y - distanceToEye) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    rgb = mix(uFogColor, rgb, clearness);
#endif
    fragColor = vec4(rgb, albedo.a);
}
)";

// Position and matrix sit at the same locations as in meshVertex, so the same vertex layout serves
// both.
const char* const shadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// Writes no colour; depth comes from the rasterizer without any code here.
const char* const shadowFragment = R"(
precision mediump float;
void main() {}
)";

// Positions arrive already in world space, so there is no model matrix. Colour and uv sit at
// locations 1 and 2, not 2 and 3 as for meshes, so the vertex layouts can't be swapped.
const char* const effectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUV;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    vUV = aUV;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The fog formula repeats the one in meshFragment; change both together or effects will fade
// differently from the meshes around them. Alpha is left out of the fog.
const char* const effectFragment = R"(
precision highp float;
in vec3 vWorld;
in vec4 vColor;
in vec2 vUV;
uniform vec4 uColor;
uniform sampler2D uTexture;
#ifdef FOG
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
#endif
out vec4 fragColor;
void main() {
    vec4 c = uColor * vColor * texture(uTexture, vUV);
#ifdef FOG
    float distanceToEye = distance(vWorld, uCameraPosition);
    float clearness = clamp((uFogRange.y - distanceToEye) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    c.rgb = mix(uFogColor, c.rgb, clearness);
#endif
    fragColor = c;
}
)";

// Needs no vertex buffer, just a draw of three vertices: ids 0, 1, 2 give corners (0,0), (2,0),
// (0,2), thus positions (-1,-1), (3,-1), (-1,3). The visible part has vUV from 0 to 1.
const char* const fullscreenVertex = R"(
out vec2 vUV;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With threshold 1 and knee 0.5, brightness 0.5 gives nothing, 1 gives 0.125 through the quadratic
// soft part, and 2 gives 2 - 1 = 1. Scaling by contribution keeps the hue. The tiny constants
// guard against a zero knee and black pixels.
const char* const bloomPrefilterFragment = R"(
precision highp float;
in vec2 vUV;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
uniform float uKnee;
out vec4 fragColor;
void main() {
    vec3 c = 0.25 * (texture(uSource, vUV + uTexel * vec2(-0.5, -0.5)).rgb +
                     texture(uSource, vUV + uTexel * vec2(0.5, -0.5)).rgb +
                     texture(uSource, vUV + uTexel * vec2(-0.5, 0.5)).rgb +
                     texture(uSource, vUV + uTexel * vec2(0.5, 0.5)).rgb);
    float brightness = max(c.r, max(c.g, c.b));
    float soft = clamp(brightness - uThreshold + uKnee, 0.0, 2.0 * uKnee);
    soft = soft * soft / (4.0 * uKnee + 0.00001);
    float contribution = max(soft, brightness - uThreshold) / max(brightness, 0.00001);
    fragColor = vec4(c * contribution, 1.0);
}
)";

const char* const bloomDownFragment = R"(
precision highp float;
in vec2 vUV;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUV + uTexel * vec2(-1.0, -1.0)).rgb + texture(uSource, vUV + uTexel * vec2(1.0, -1.0)).rgb +
             texture(uSource, vUV + uTexel * vec2(-1.0, 1.0)).rgb + texture(uSource, vUV + uTexel * vec2(1.0, 1.0)).rgb;
    fragColor = vec4(c * 0.25, 1.0);
}
)";

// Tap weights are 1 at the corners, 2 at the edges and 4 in the centre, 16 in total. Mixing rather
// than adding keeps a flat colour unchanged at each step; uScatter 0 keeps only the higher level,
// 1 only the lower.
const char* const bloomUpFragment = R"(
precision highp float;
in vec2 vUV;
uniform sampler2D uLower;
uniform sampler2D uHigher;
uniform vec2 uTexel;
uniform float uScatter;
out vec4 fragColor;
void main() {
    vec3 t = texture(uLower, vUV + uTexel * vec2(-1.0, -1.0)).rgb + texture(uLower, vUV + uTexel * vec2(1.0, -1.0)).rgb +
             texture(uLower, vUV + uTexel * vec2(-1.0, 1.0)).rgb + texture(uLower, vUV + uTexel * vec2(1.0, 1.0)).rgb +
             2.0 * (texture(uLower, vUV + uTexel * vec2(0.0, -1.0)).rgb + texture(uLower, vUV + uTexel * vec2(0.0, 1.0)).rgb +
                    texture(uLower, vUV + uTexel * vec2(-1.0, 0.0)).rgb + texture(uLower, vUV + uTexel * vec2(1.0, 0.0)).rgb) +
             4.0 * texture(uLower, vUV).rgb;
    fragColor = vec4(mix(texture(uHigher, vUV).rgb, t / 16.0, uScatter), 1.0);
}
)";

// There is no tone curve: a scene value of 0.8 plus a glow of 0.5 is cut to 1.
const char* const compositeFragment = R"(
precision highp float;
in vec2 vUV;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform vec3 uBloomTint;
uniform float uBloomOn;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUV).rgb;
    if (uBloomOn > 0.5) c += texture(uBloom, vUV).rgb * uBloomTint;
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Pixel (0,0) maps to (-1,-1), the bottom left; on a screen 1920 wide, x = 960 maps to 0.
const char* const overlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Colour is not multiplied by alpha here, so blending has to weight it by source alpha.
const char* const overlayFragment = R"(
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUV);
}
)";

} // namespace ShaderSources
