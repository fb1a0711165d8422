#pragma once

// The renderer's GLSL ES 3.00 programs. Variants of the world shader are made by prefixing #defines (LIT,
// TEXTURED, SHADOWS, FOG).
namespace ShaderSources {
// World meshes, instanced: model matrix per instance.
extern const char* const meshVertex;
// World meshes: flat-shaded faces (normals from the screen-space slope of the surface), directional light,
// ambient, hard shadows, linear fog.
extern const char* const meshFragment;
// Depth-only shadow casters, instanced.
extern const char* const shadowVertex;
// Depth-only shadow casters.
extern const char* const shadowFragment;
// Effect quads in world space: position, colour, uv.
extern const char* const effectVertex;
// Effect quads: colour times texture, optional fog.
extern const char* const effectFragment;
// A triangle covering the screen, for post-effects.
extern const char* const fullscreenVertex;
// Bloom: keeps what is brighter than the threshold (soft knee), at half size.
extern const char* const bloomPrefilterFragment;
// Bloom: a 4-tap box step down the chain.
extern const char* const bloomDownFragment;
// Bloom: a tent-filtered step back up, blended with the level above.
extern const char* const bloomUpFragment;
// The picture plus the tinted glow, limited to displayable colours.
extern const char* const compositeFragment;
// Interface quads in screen pixels (y up): position, uv, straight-alpha colour.
extern const char* const overlayVertex;
// Interface quads: colour times texture (glyph pages read as white with their coverage as alpha).
extern const char* const overlayFragment;
} // namespace ShaderSources
