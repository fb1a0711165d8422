/*
 * Keeps RenderRegistry's renderer list in step with this component's liveness.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderRegistry.h"

void Renderer::OnLiveChanged(bool live) {
    RenderRegistry::Set(RenderRegistry::renderers(), this, live);
}
