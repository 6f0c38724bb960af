#pragma once
// The effect's shaders, registered by name (and as content "shader:<name>") once:
// - "Hidden/MetaballBlur": pass 0 averages four bilinear taps of _MainTex at the multi-tap
//   offsets (Graphics::BlitMultiTap), in source texels.
// - "Corvane/MetaballCutoff": shows a blurred target on a mesh, opaque where its alpha reaches
//   _Cutoff and clear elsewhere, the colour un-premultiplied so merged blobs keep their hues.
namespace Corvane {
void RegisterMetaballShaders();
}
