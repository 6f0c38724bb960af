/*
 * Connects content to the render module by registering its component types and the loaders for its
 * assets. JSON loaders for materials and render textures read into a plain record first, then
 * build the object from it, while an animator controller is read in place. A bad value in a
 * document is reported to the load context and replaced by a fallback, so the asset still loads;
 * an image that cannot be read or decoded gives an empty asset. Newly made objects are returned as
 * owned, whereas the shared meshes and shaders are only borrowed.
 */
#include "engine/render/RenderTypes.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/JsonFields.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// What a material document holds: a shader by name and the values it sets.
struct NamedFloat {
    std::string name;
    float value = 0.0f;
    void VisitFields(FieldVisitor& v) {
        v("m_Name", name);
        v("m_Value", value);
    }
};
struct NamedColor {
    std::string name;
    Color value = Color::white;
    void VisitFields(FieldVisitor& v) {
        v("m_Name", name);
        v("m_Value", value);
    }
};
struct NamedVector {
    std::string name;
    Vector4 value;
    void VisitFields(FieldVisitor& v) {
        v("m_Name", name);
        v("m_Value", value);
    }
};
// The starting scale of 1 and offset of 0 leave texture coordinates unchanged.
struct NamedTexture {
    std::string name;
    Handle<Texture> texture;
    Vector2 scale{1.0f, 1.0f};
    Vector2 offset;
    void VisitFields(FieldVisitor& v) {
        v("m_Name", name);
        v("m_Texture", texture);
        v("m_Scale", scale);
        v("m_Offset", offset);
    }
};
// The field names given here are the document format: renaming one makes existing files report it
// as an unknown member.
struct MaterialRecord {
    std::string shader = "Lit";
    int renderQueue = -1;
    std::vector<NamedFloat> floats;
    std::vector<NamedColor> colors;
    std::vector<NamedVector> vectors;
    std::vector<NamedTexture> textures;
    void VisitFields(FieldVisitor& v) {
        v("m_Shader", shader);
        v("m_RenderQueue", renderQueue);
        v("m_Floats", floats);
        v("m_Colors", colors);
        v("m_Vectors", vectors);
        v("m_Textures", textures);
    }
};

// Shared by the three document loaders. The prefix sets apart the fields of one kind of document
// from those of another, and source.assets is what references such as a material's textures are
// resolved with.
JsonReadOptions DocumentOptions(const AssetSource& source, std::string_view prefix) {
    // Unknown members are reported, so "$type", which belongs to the document and not to any
    // record, has to be excused here. The array is static because the returned options refer to it
    // after this function ends.
    static constexpr std::string_view kIgnored[] = {"$type"};
    JsonReadOptions o;
    o.ignoredMembers = kIgnored;
    o.reportUnknownMembers = true;
    o.references = source.assets;
    o.fieldPrefix = prefix;
    return o;
}

// Works in two steps: the document fills a record, then the record is applied through the
// material's setters. The shader has to be settled in between, since the material is constructed
// with it.
LoadedAsset LoadMaterial(const Json& document, const AssetSource& source, LoadContext& context) {
    MaterialRecord record;
    ReadJsonFields(
        document, [&record](FieldVisitor& v) { record.VisitFields(v); }, context, DocumentOptions(source, "Material."));
    Shader* shader = Shader::Find(record.shader);
    if (!shader)
        context.FieldProblem("m_Shader", "no shader named '" + record.shader + "'; the material draws in magenta");
    // An unknown shader does not fail the load. The material is made with a plain colour shader
    // instead, so whatever refers to it still gets an object and the mistake shows on screen.
    auto material = std::make_unique<Material>(shader ? shader : Shader::Find("Unlit/Color"));
    if (!shader) material->SetColor(Color::magenta);
    material->SetName(source.name);
    material->SetRenderQueue(record.renderQueue);
    for (const NamedFloat& f : record.floats) material->SetFloat(f.name, f.value);
    for (const NamedColor& c : record.colors) material->SetColor(c.name, c.value);
    for (const NamedVector& x : record.vectors) material->SetVector(x.name, x.value);
    for (const NamedTexture& t : record.textures) {
        // A texture reference that leads nowhere reads as null here and is passed on as null; the
        // scale and offset are set all the same.
        material->SetTexture(t.name, t.texture.Get());
        material->SetTextureScale(t.name, t.scale);
        material->SetTextureOffset(t.name, t.offset);
    }
    return LoadedAsset::Own(std::move(material));
}

// A render target authored as content, so cameras, materials and components can share one by
// reference. Sizes outside 1..8192 are a problem of the file and fall back to 256.
struct RenderTextureRecord {
    int width = 256;
    int height = 256;
    int depth = 0;
    void VisitFields(FieldVisitor& v) {
        v("m_Width", width);
        v("m_Height", height);
        v("m_Depth", depth);
    }
};

// The record is checked before the texture is built, so the constructor never sees a size below 1
// and its own fallback is not reached from here. The format cannot be chosen in a document; the
// constructor's default applies.
LoadedAsset LoadRenderTexture(const Json& document, const AssetSource& source, LoadContext& context) {
    RenderTextureRecord record;
    ReadJsonFields(
        document, [&record](FieldVisitor& v) { record.VisitFields(v); }, context,
        DocumentOptions(source, "RenderTexture."));
    constexpr int kLargest = 8192;
    // Each pair joins a field's name, for the report, with a pointer into the record, so that the
    // correction is written back. The sides are judged separately: 512 by 9000 becomes 512 by 256
    // with one problem reported.
    for (auto [name, value] : {std::pair<const char*, int*>{"m_Width", &record.width}, {"m_Height", &record.height}})
        if (*value < 1 || *value > kLargest) {
            context.FieldProblem(name, std::to_string(*value) + " is not a size from 1 to 8192; 256 is used");
            *value = 256;
        }
    if (record.depth != 0 && record.depth != 16 && record.depth != 24) {
        context.FieldProblem("m_Depth", std::to_string(record.depth) + " is not 0, 16 or 24; 0 is used");
        record.depth = 0;
    }
    // The depth is always passed on, because the constructor's own default is 24 while a document
    // starts from 0.
    auto target = std::make_unique<RenderTexture>(record.width, record.height, record.depth);
    target->SetName(source.name);
    return LoadedAsset::Own(std::move(target));
}

// The controller describes its own fields, so no record is needed. It is filled while this
// function still owns it and handed over only afterwards.
LoadedAsset LoadAnimatorController(const Json& document, const AssetSource& source, LoadContext& context) {
    auto controller = std::make_unique<AnimatorController>(source.name);
    ReadJsonFields(
        document, [&controller](FieldVisitor& v) { controller->VisitFields(v); }, context,
        DocumentOptions(source, "AnimatorController."));
    return LoadedAsset::Own(std::move(controller));
}

}  // namespace

void RegisterRenderTypes() {
    // A plain flag without a lock, so calls must not overlap on different threads. It is set
    // before the work starts, which makes a nested call return at once.
    static bool done = false;
    if (done) return;
    done = true;
    const std::string module = CORVANE_MODULE;
    // The strings are the names that saved content uses for these components, so changing one
    // breaks the files that mention it. A new component type needs its own line here before
    // content can name it.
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
                              // Decoding runs only if the file was read. Both steps report through
                              // the same string, so it holds the reason of whichever failed.
                              if (!ImageConversion::ReadFile(source.path, bytes, error) ||
                                  !ImageConversion::Decode(bytes, pixels, error)) {
                                  context.FileError(error);
                                  return LoadedAsset{};
                              }
                              // The size must be taken before the next line moves the pixels away.
                              // Apply comes last, when the texture holds its final pixels.
                              auto texture = std::make_unique<Texture2D>(pixels.width(), pixels.height());
                              texture->pixels() = std::move(pixels);
                              texture->SetName(source.name);
                              texture->Apply();
                              return LoadedAsset::Own(std::move(texture));
                          }});
    AssetTypes::RegisterDocument("Material", &LoadMaterial);
    AssetTypes::RegisterDocument("AnimatorController", &LoadAnimatorController);
    AssetTypes::RegisterDocument("RenderTexture", &LoadRenderTexture);
    for (const std::string& name : PrimitiveMeshes::BuiltinNames())
        AssetTypes::RegisterNamed(name, [name](const AssetSource&, LoadContext&) {
            return LoadedAsset::Borrow(PrimitiveMeshes::Find(name));
        });
    // Only shaders listed here can be loaded as assets of their own. The prefix belongs to the
    // asset name alone: "shader:Lit" is looked up as "Lit". A material document names its shader
    // without the prefix and does not depend on this list.
    for (const char* shader : {"Unlit/Color", "Unlit/Texture", "Unlit/Transparent", "Lit", "Grass", "Particles/Unlit",
                               "Particles/Additive", "UI/Default", "Sprites/Default", "Hidden/Blit"})
        AssetTypes::RegisterNamed(std::string("shader:") + shader,
                                  [name = std::string(shader)](const AssetSource&, LoadContext& context) {
                                      Shader* s = Shader::Find(name);
                                      if (!s) context.FileError("no shader '" + name + "'");
                                      return s ? LoadedAsset::Borrow(s) : LoadedAsset{};
                                  });
}

}  // namespace engine
