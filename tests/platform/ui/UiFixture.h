#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

// A fresh engine with a screen of a chosen size and helpers to build interface objects.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1080, 1920);
    }
    // A root canvas scaled for 1080 x 1920 with the given match weight.
    Canvas& MakeCanvas(float match = 0) {
        GameObject& object = GameObject::CreateWith<RectTransform>("Canvas");
        Canvas& canvas = object.AddComponent<Canvas>();
        object.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(match);
        return canvas;
    }
    // An interface object under parent, placed by anchors, pivot, anchored position and size.
    static RectTransform& MakeRect(const std::string& name, Transform& parent, glm::vec2 anchorMin,
                                   glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
        GameObject& object = GameObject::CreateWith<RectTransform>(name);
        auto& rt = static_cast<RectTransform&>(object.transform());
        rt.SetParent(&parent, false);
        rt.Place(anchorMin, anchorMax, pivot, position, size);
        return rt;
    }
    // A plain image filling a centred rectangle of the given size at a position.
    static Image& MakeImage(const std::string& name, Transform& parent, glm::vec2 position, glm::vec2 size) {
        RectTransform& rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return rt.gameObject().AddComponent<Image>();
    }
};
