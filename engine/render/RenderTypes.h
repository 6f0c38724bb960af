#pragma once
// Makes the render module known to content, once at start-up (the app calls it first thing):
// its component types by name ("Engine.Camera", "Engine.MeshRenderer", ...; short names work
// when unique) with their field lists, and its asset kinds:
//   - Texture2D from .png, .jpg and .jpeg files (readable, RGBA32);
//   - the generated meshes as named assets "builtin:Cube", "builtin:Sphere", "builtin:Capsule",
//     "builtin:Cylinder", "builtin:Plane", "builtin:Quad";
//   - the built-in shaders as named assets "shader:<name>" ("shader:Lit", "shader:Grass", ...).
// Calling it again changes nothing.
namespace engine {

void RegisterRenderTypes();

}  // namespace engine
