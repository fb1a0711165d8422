#pragma once
// Fits a screen canvas to the shape of the phone.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class CanvasScaler;

// Chooses the match weight of the canvas scaler on its object from the shape of the screen's safe area:
// wide screens (tablets) take `tabletMatch`, narrow phones lean toward fitting the width, and the shapes in
// between keep the weight the canvas was made with. The scale is chosen so that the reference resolution fits
// the safe area, where the screens lay out their content.
class CanvasRescale : public Behaviour {
public:
    // Aspects (width / height of the safe area) above this count as wide screens.
    static constexpr float kWideAspect = 0.7f;
    // Aspects below this count as narrow screens.
    static constexpr float kNarrowAspect = 0.56f;

    // The scaler of the canvas on the same object.
    Ref<CanvasScaler> canvasScaler;
    // The scaler's match weight as the canvas was made (0 fits the width, 1 the height), read once.
    float defScale = 0;
    // The scaler's reference resolution, read once.
    float refWidth = 1080;
    float refHeight = 1920;
    // Match weight used on wide screens; set on the scene object.
    float tabletMatch = 1;
    // Factor applied to the weight on narrow screens; set on the scene object.
    float tightScaleFactor = 1;

    // Reads the scaler's weight and reference resolution, then fits the canvas.
    void Awake() override;
    // Fits the canvas again (the window may have changed its shape).
    void Update() override;

private:
    float MatchFor(float aspect) const;
    void Rescale();
};
