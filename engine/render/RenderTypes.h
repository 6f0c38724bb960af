#pragma once
// Makes the render module known to content, once at start-up (the app calls it first thing):
// its component types by name ("Engine.Camera", "Engine.MeshRenderer", ...; short names work
// when unique) with their field lists, and its asset kinds:
//   - Texture2D from .png, .jpg and .jpeg files (readable, RGBA32);
//   - the generated meshes as named assets "builtin:Cube", "builtin:Sphere", "builtin:Capsule",
//     "builtin:Cylinder", "builtin:Plane", "builtin:Quad";
//   - the built-in shaders as named assets "shader:<name>" ("shader:Lit", "shader:Grass", ...);
//   - JSON documents of "$type" "Material":
//       {"$type": "Material", "m_Shader": "Grass", "m_RenderQueue": -1,
//        "m_Floats": [{"m_Name": "_GrassCut", "m_Value": 0.5}],
//        "m_Colors": [{"m_Name": "_Color", "m_Value": {"r": 0.3, "g": 0.7, "b": 0.2, "a": 1}}],
//        "m_Vectors": [...], "m_Textures": [{"m_Name": "_NoGrassTex", "m_Texture": {"$asset": "..."},
//                                              "m_Scale": {"x": 1, "y": 1}, "m_Offset": {"x": 0, "y": 0}}]}
//     (an unknown shader is reported and the material draws in magenta), and of "$type"
//     "AnimatorController" (the controller's field lists, see AnimatorController.h), and of
//     "$type" "RenderTexture": {"$type": "RenderTexture", "m_Width": 512, "m_Height": 512,
//     "m_Depth": 0} (sizes 1 to 8192, depth 0, 16 or 24; others are reported and the defaults
//     256 x 256, 0 used).
// Calling it again changes nothing.
namespace engine {

void RegisterRenderTypes();

}  // namespace engine
