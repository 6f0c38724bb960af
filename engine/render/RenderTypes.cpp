#include "engine/render/RenderTypes.h"

#include <memory>
#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

void RegisterRenderTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::string module = "engine.render";
    SerializedTypes::Register<Camera>("Engine.Camera", module);
    SerializedTypes::Register<Light>("Engine.Light", module);
    SerializedTypes::Register<MeshFilter>("Engine.MeshFilter", module);
    SerializedTypes::Register<MeshRenderer>("Engine.MeshRenderer", module);
    SerializedTypes::Register<SpriteRenderer>("Engine.SpriteRenderer", module);
    SerializedTypes::Register<LineRenderer>("Engine.LineRenderer", module);
    SerializedTypes::Register<ParticleSystemRenderer>("Engine.ParticleSystemRenderer", module);
    SerializedTypes::Register<ParticleSystem>("Engine.ParticleSystem", module);
    SerializedTypes::Register<Animator>("Engine.Animator", module);

    AssetTypes::Register({"Texture2D", {".png", ".jpg", ".jpeg"}, [](const AssetSource& source, LoadContext& context) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        PixelBuffer pixels;
        if (!ImageConversion::ReadFile(source.path, bytes, error) || !ImageConversion::Decode(bytes, pixels, error)) {
            context.FileError(error);
            return LoadedAsset{};
        }
        auto texture = std::make_unique<Texture2D>(pixels.width(), pixels.height());
        texture->pixels() = std::move(pixels);
        texture->SetName(source.name);
        texture->Apply();
        return LoadedAsset::Own(std::move(texture));
    }});
    for (const std::string& name : PrimitiveMeshes::BuiltinNames())
        AssetTypes::RegisterNamed(name, [name](const AssetSource&, LoadContext&) {
            return LoadedAsset::Borrow(PrimitiveMeshes::Find(name));
        });
    for (const char* shader : {"Unlit/Color", "Unlit/Texture", "Unlit/Transparent", "Lit", "Grass", "Particles/Unlit",
                               "Particles/Additive", "UI/Default", "Sprites/Default", "Hidden/Blit"})
        AssetTypes::RegisterNamed(std::string("shader:") + shader, [name = std::string(shader)](const AssetSource&, LoadContext& context) {
            Shader* s = Shader::Find(name);
            if (!s) context.FileError("no shader '" + name + "'");
            return s ? LoadedAsset::Borrow(s) : LoadedAsset{};
        });
}

}  // namespace engine
