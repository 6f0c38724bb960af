/*
 * Binds the camera on its own object to the shared trail target in Start, then republishes the
 * object's position each frame. RenderTextureManager makes its first target in Awake, so that
 * target exists by the time Start asks for it.
 */
#include "Scripts/Run/Effects/BF_SetInteractiveShaderEffects.h"

#include "Scripts/Run/Effects/RenderTextureManager.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

namespace Run {

void BF_SetInteractiveShaderEffects::Start() {
    const RenderTextureManager* manager = RenderTextureManager::Instance();
    rt = manager ? manager->RenderTexture() : nullptr;
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    // The size is published once, here; a later change of the camera's size does not reach the
    // shaders.
    orthoMem = camera->orthographicSize();
    camera->SetTargetTexture(rt.Get());
    engine::Shader::SetGlobalFloat(GlobalOrthoName, orthoMem);
    engine::Shader::SetGlobalTexture(GlobalTexName, rt.Get());
    engine::Shader::SetGlobalFloat("_HasRT", 1.0f);
}

void BF_SetInteractiveShaderEffects::Update() {
    const engine::Vector3 p = transform()->position();
    engine::Shader::SetGlobalVector("_Position", engine::Vector4(p.x, p.y, p.z, 0.0f));
}

}  // namespace Run
