/*
 * Stores the lighting environment as a module of the world's target scene. Getters go through
 * Reading, which leaves the scene as it is, and setters go through Writing, which adds the module
 * on the first change.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace {
// The settings kept with each scene.
struct SceneRenderSettings : SceneModule {
    Color ambient{0.21f, 0.23f, 0.26f, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStart = 0;
    float fogEnd = 300;
};

// The target scene is looked up on each call, so the same setter can reach another scene later.
SceneRenderSettings& Writing() {
    return World::Get().targetScene().GetOrAddModule<SceneRenderSettings>();
}

// A scene without the module reads as one shared set of defaults, so asking adds nothing to it.
const SceneRenderSettings& Reading() {
    static const SceneRenderSettings defaults;
    const SceneRenderSettings* s = World::Get().targetScene().FindModule<SceneRenderSettings>();
    return s ? *s : defaults;
}
} // namespace

Color RenderSettings::ambientLight() {
    return Reading().ambient;
}
void RenderSettings::SetAmbientLight(const Color& color) {
    Writing().ambient = color;
}
bool RenderSettings::fog() {
    return Reading().fog;
}
void RenderSettings::SetFog(bool fog) {
    Writing().fog = fog;
}
Color RenderSettings::fogColor() {
    return Reading().fogColor;
}
void RenderSettings::SetFogColor(const Color& color) {
    Writing().fogColor = color;
}
float RenderSettings::fogStartDistance() {
    return Reading().fogStart;
}
void RenderSettings::SetFogStartDistance(float distance) {
    Writing().fogStart = distance;
}
float RenderSettings::fogEndDistance() {
    return Reading().fogEnd;
}
void RenderSettings::SetFogEndDistance(float distance) {
    Writing().fogEnd = distance;
}
