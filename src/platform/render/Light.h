#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"

// Which shadows a light throws.
enum class LightShadows { None, Hard };

// A directional light, like the sun: it shines along its transform's forward from infinitely far away. The
// first live light is the scene's sun; it throws hard shadows when both it and the quality setting allow.
class Light : public Component {
public:
    // The light's colour.
    const Color& color() const { return color_; }
    // Sets the colour.
    void SetColor(const Color& color) { color_ = color; }
    // Brightness factor on the colour.
    float intensity() const { return intensity_; }
    // Sets the brightness (not negative).
    void SetIntensity(float intensity) { intensity_ = intensity < 0 ? 0 : intensity; }
    // The shadows it throws.
    LightShadows shadows() const { return shadows_; }
    // Sets the shadows it throws.
    void SetShadows(LightShadows shadows) { shadows_ = shadows; }
    // How dark its shadows are, 0 (none) .. 1 (no light at all).
    float shadowStrength() const { return shadowStrength_; }
    // Sets the darkness of its shadows, limited to 0 .. 1.
    void SetShadowStrength(float strength);

    // The light that lights the scene: the first live one, or nullptr.
    static Light* sun();

protected:
    void OnLiveChanged(bool live) override;

private:
    Color color_ = Color::white;
    float intensity_ = 1;
    LightShadows shadows_ = LightShadows::Hard;
    float shadowStrength_ = 0.8f;
};
