#pragma once
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/Texture2D.h"
#include "support/EngineFixture.h"

// Renders into an offscreen GL context (SDL's offscreen driver, EGL, Mesa's software rasteriser) of 96 x 96
// pixels, with a camera at the origin looking along +z.
class RenderTest : public EngineTest {
protected:
    static constexpr int kSize = 96;
    static constexpr Color kClear{0.2f, 0.4f, 0.6f, 1};

    void SetUp() override {
        EngineTest::SetUp();
        Graphics::CreateOffscreenContext(kSize, kSize);
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetBackgroundColor(kClear);
    }

    // An object drawing a mesh with a material at a position.
    MeshRenderer& AddMesh(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                          glm::vec3 position) {
        GameObject& object = GameObject::Create(mesh->name());
        object.transform().SetPosition(position);
        object.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    // A sun shining along a direction.
    Light& AddSun(glm::vec3 direction) {
        GameObject& object = GameObject::Create("Sun");
        object.transform().SetForward(direction);
        return object.AddComponent<Light>();
    }

    // Draws one frame and returns its picture.
    std::shared_ptr<Texture2D> Frame() {
        Engine::Frame();
        return Graphics::ReadPixels();
    }

    Camera* camera = nullptr;
};
