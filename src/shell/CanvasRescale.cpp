#include "shell/CanvasRescale.h"

#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/CanvasScaler.h"

void CanvasRescale::Awake() {
    canvasScaler = GetComponent<CanvasScaler>();
    if (!canvasScaler) return;
    defScale = canvasScaler->matchWidthOrHeight();
    refWidth = canvasScaler->referenceResolution().x;
    refHeight = canvasScaler->referenceResolution().y;
    Rescale();
}

void CanvasRescale::Update() {
    Rescale();
}

float CanvasRescale::MatchFor(float aspect) const {
    if (aspect > kWideAspect) return tabletMatch;
    // Narrower than the reference shape: the weight shrinks with the aspect, toward fitting the width, so
    // that nothing is cut off at the sides.
    if (aspect < kNarrowAspect)
        return tightScaleFactor * (defScale + (aspect * defScale * (refWidth / refHeight) - defScale));
    return defScale;
}

void CanvasRescale::Rescale() {
    if (!canvasScaler) return;
    Rect area = Screen::safeArea();
    if (area.height <= 0) return;
    canvasScaler->SetMatchWidthOrHeight(MatchFor(area.width / area.height));
    // The layout is made for the reference resolution inside the safe area, where the screens put their
    // content, so the scale is chosen from the safe area's size rather than the whole screen's.
    canvasScaler->SetFitSize(area.size());
}
