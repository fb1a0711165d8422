#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/Texture2D.h"

// How a material is lit.
enum class ShadingMode {
    Lit,   // flat-shaded faces lit by the directional light and the ambient colour, shadows received
    Unlit, // the colour as it is (lights, sky, signs, effects)
};

// How a material is combined with what is behind it.
enum class BlendMode {
    Opaque,      // hides what is behind it
    Transparent, // blended by its alpha, drawn after the opaque world, far to near
    Additive,    // adds its light (glows, sparks)
};

// The look of a surface: shading, blending, a colour that tints the vertex colours, and an optional texture.
// Shared as std::shared_ptr<Material> by every renderer that looks the same; renderers that share a mesh and
// a material are drawn together in one instanced call.
class Material {
public:
    // A lit, opaque, white material.
    Material() = default;
    // A named material of a shading and blend mode.
    explicit Material(std::string name, ShadingMode shading = ShadingMode::Lit,
                      BlendMode blend = BlendMode::Opaque)
        : name_(std::move(name)), shading_(shading), blend_(blend) {}

    // The material's name.
    const std::string& name() const { return name_; }
    // Renames the material.
    void SetName(std::string name) { name_ = std::move(name); }
    // How the surface is lit.
    ShadingMode shading() const { return shading_; }
    // Sets how the surface is lit.
    void SetShading(ShadingMode shading) { shading_ = shading; }
    // How the surface blends with what is behind it.
    BlendMode blend() const { return blend_; }
    // Sets the blending.
    void SetBlend(BlendMode blend) { blend_ = blend; }
    // Tint multiplied with the vertex colours and the texture.
    const Color& color() const { return color_; }
    // Sets the tint.
    void SetColor(const Color& color) { color_ = color; }
    // The texture (nullptr: none).
    const std::shared_ptr<Texture2D>& mainTexture() const { return texture_; }
    // Sets the texture, sampled with the mesh's uv.
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
    // Whether back faces are drawn too.
    bool doubleSided() const { return doubleSided_; }
    // Draws back faces too (thin things: leaves, flags, sprites).
    void SetDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }
    // Whether distance fog covers the surface.
    bool fog() const { return fog_; }
    // Switches distance fog for this surface.
    void SetFog(bool fog) { fog_ = fog; }
    // Whether the material is drawn after the opaque world.
    bool isTransparent() const { return blend_ != BlendMode::Opaque; }

    // The lit, opaque white material used when a renderer has none.
    static const std::shared_ptr<Material>& defaultMaterial();

private:
    std::string name_ = "Default";
    ShadingMode shading_ = ShadingMode::Lit;
    BlendMode blend_ = BlendMode::Opaque;
    Color color_ = Color::white;
    std::shared_ptr<Texture2D> texture_;
    bool doubleSided_ = false;
    bool fog_ = true;
};
