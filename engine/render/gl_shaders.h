#pragma once
// The GLSL sources of the GL backend's programs (OpenGL 3.3 core). Vertex sources that use the
// fog function are compiled with kFogFunction in front of them.
namespace ks::shaders {

extern const char* const kFogFunction;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowCasterVertex;
extern const char* const kShadowCasterFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace ks::shaders
