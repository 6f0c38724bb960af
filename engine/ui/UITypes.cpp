/*
 * Registers the UI component types under fixed names and supplies the loaders that turn asset
 * files into sprites, sprite sheets and fonts. The two document loaders work alike: JSON is read
 * into a plain record struct, the record's texture is checked, and the runtime object is built
 * from the record and handed over as an owned LoadedAsset. A loader that cannot build its object
 * reports a file error and returns an empty LoadedAsset. RegisterUITypes ties it together and has
 * to run before these types and loaders can be found through the registries.
 */
#include "engine/ui/UITypes.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/JsonFields.h"
#include "engine/assets/MathFields.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

// The fields of one sprite as written in JSON, used both for a sprite document and for each entry
// of a sheet. Fields absent from the document keep the defaults given here.
struct SpriteRecord {
    std::string m_Name;
    Handle<Texture2D> m_Texture;
    // The negative size marks a rect that was not given; WholeOr turns it into the whole texture.
    Rect m_Rect{0.0f, 0.0f, -1.0f, -1.0f};
    Vector2 m_Pivot{0.5f, 0.5f};
    float m_PixelsPerUnit = 100.0f;
    Vector4 m_Border;
    // The strings are the member names in the document, so changing one breaks existing files.
    void VisitFields(FieldVisitor& v) {
        v("m_Name", m_Name);
        v("m_Texture", m_Texture);
        v("m_Rect", m_Rect);
        v("m_Pivot", m_Pivot);
        v("m_PixelsPerUnit", m_PixelsPerUnit);
        v("m_Border", m_Border);
    }
};

// A sheet has one texture for all its entries; LoadSpriteSheet does not look at an entry's own
// m_Texture.
struct SheetRecord {
    Handle<Texture2D> m_Texture;
    float m_PixelsPerUnit = 100.0f;
    std::vector<SpriteRecord> m_Sprites;
    void VisitFields(FieldVisitor& v) {
        v("m_Texture", m_Texture);
        v("m_PixelsPerUnit", m_PixelsPerUnit);
        v("m_Sprites", m_Sprites);
    }
};

// Read options shared by the sprite and sheet loaders. The prefix tells their fields apart, as in
// "Sprite." against "SpriteSheet.", and source.assets is passed on for references to other assets
// such as m_Texture.
JsonReadOptions DocumentOptions(const AssetSource& source, std::string_view prefix) {
    // Unknown members are reported, so "$type", which no record reads, has to be listed as
    // expected. The array is static so that it still exists after the options are returned.
    static constexpr std::string_view kIgnored[] = {"$type"};
    JsonReadOptions o;
    o.ignoredMembers = kIgnored;
    o.reportUnknownMembers = true;
    o.references = source.assets;
    o.fieldPrefix = prefix;
    return o;
}

// One negative dimension is enough to select the whole texture: on a 256 x 128 texture the default
// rect becomes (0, 0, 256, 128). A zero width or height is not replaced and goes on to the caller
// as it is.
Rect WholeOr(const Rect& r, const Texture2D& t) {
    if (r.width < 0.0f || r.height < 0.0f)
        return Rect(0.0f, 0.0f, static_cast<float>(t.width()), static_cast<float>(t.height()));
    return r;
}

// Builds a single sprite from its document; a missing texture or a rejected rect fails the whole
// asset.
LoadedAsset LoadSprite(const Json& document, const AssetSource& source, LoadContext& context) {
    SpriteRecord record;
    ReadJsonFields(
        document, [&record](FieldVisitor& v) { record.VisitFields(v); }, context, DocumentOptions(source, "Sprite."));
    // Checked before anything else because WholeOr needs the texture's size.
    Texture2D* texture = record.m_Texture.Get();
    if (!texture) {
        context.FileError("a sprite needs m_Texture (an image asset)");
        return {};
    }
    std::unique_ptr<Sprite> sprite = Sprite::Create(texture, WholeOr(record.m_Rect, *texture), record.m_Pivot,
                                                    record.m_PixelsPerUnit, record.m_Border);
    if (!sprite) {
        context.FileError("the sprite's rect does not lie on its texture");
        return {};
    }
    // The name in the document wins; without one the sprite takes the asset's name.
    sprite->SetName(record.m_Name.empty() ? source.name : record.m_Name);
    return LoadedAsset::Own(std::move(sprite));
}

// Only a missing texture fails the sheet. A bad entry is reported as a field problem and left out,
// so the other sprites still load, and a sheet without usable entries is still returned.
LoadedAsset LoadSpriteSheet(const Json& document, const AssetSource& source, LoadContext& context) {
    SheetRecord record;
    ReadJsonFields(
        document, [&record](FieldVisitor& v) { record.VisitFields(v); }, context,
        DocumentOptions(source, "SpriteSheet."));
    Texture2D* texture = record.m_Texture.Get();
    if (!texture) {
        context.FileError("a sprite sheet needs m_Texture (an image asset)");
        return {};
    }
    auto sheet = std::make_unique<SpriteSheet>(texture);
    sheet->SetName(source.name);
    for (const SpriteRecord& s : record.m_Sprites) {
        // Entries are added to the sheet by name, so one without a name is dropped before Add.
        if (s.m_Name.empty()) {
            context.FieldProblem("m_Sprites", "a sprite without m_Name is skipped");
            continue;
        }
        if (!sheet->Add(s.m_Name, WholeOr(s.m_Rect, *texture), s.m_Pivot,
                        s.m_PixelsPerUnit > 0.0f ? s.m_PixelsPerUnit : record.m_PixelsPerUnit, s.m_Border))
            context.FieldProblem("m_Sprites", "sprite '" + s.m_Name + "' does not lie on the texture; skipped");
    }
    return LoadedAsset::Own(std::move(sheet));
}

LoadedAsset LoadFont(const AssetSource& source, LoadContext& context) {
    std::string error;
    std::unique_ptr<Font> font = Font::Load(source.path, error);
    if (!font) {
        context.FileError(error);
        return {};
    }
    font->SetName(source.name);
    return LoadedAsset::Own(std::move(font));
}

}  // namespace

// Can be called repeatedly; the static flag lets only the first call register anything.
void RegisterUITypes() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::string module = CORVANE_MODULE;
    // The names are spelled out as strings, so renaming a C++ class does not change its registered
    // name. A new UI component needs its own line here.
    SerializedTypes::Register<RectTransform>("Engine.RectTransform", module);
    SerializedTypes::Register<Canvas>("Engine.Canvas", module);
    SerializedTypes::Register<CanvasScaler>("Engine.CanvasScaler", module);
    SerializedTypes::Register<CanvasGroup>("Engine.CanvasGroup", module);
    SerializedTypes::Register<CanvasRenderer>("Engine.CanvasRenderer", module);
    SerializedTypes::Register<GraphicRaycaster>("Engine.GraphicRaycaster", module);
    SerializedTypes::Register<Image>("Engine.Image", module);
    SerializedTypes::Register<RawImage>("Engine.RawImage", module);
    SerializedTypes::Register<NonDrawingGraphic>("Engine.NonDrawingGraphic", module);
    SerializedTypes::Register<Text>("Engine.Text", module);
    SerializedTypes::Register<RectMask2D>("Engine.RectMask2D", module);
    SerializedTypes::Register<Shadow>("Engine.Shadow", module);
    SerializedTypes::Register<Outline>("Engine.Outline", module);
    SerializedTypes::Register<Button>("Engine.Button", module);
    SerializedTypes::Register<Toggle>("Engine.Toggle", module);
    SerializedTypes::Register<ToggleGroup>("Engine.ToggleGroup", module);
    SerializedTypes::Register<Slider>("Engine.Slider", module);
    SerializedTypes::Register<Scrollbar>("Engine.Scrollbar", module);
    SerializedTypes::Register<ScrollRect>("Engine.ScrollRect", module);
    SerializedTypes::Register<Dropdown>("Engine.Dropdown", module);
    SerializedTypes::Register<InputField>("Engine.InputField", module);
    SerializedTypes::Register<HorizontalLayoutGroup>("Engine.HorizontalLayoutGroup", module);
    SerializedTypes::Register<VerticalLayoutGroup>("Engine.VerticalLayoutGroup", module);
    SerializedTypes::Register<GridLayoutGroup>("Engine.GridLayoutGroup", module);
    SerializedTypes::Register<LayoutElement>("Engine.LayoutElement", module);
    SerializedTypes::Register<ContentSizeFitter>("Engine.ContentSizeFitter", module);
    SerializedTypes::Register<EventSystem>("Engine.EventSystem", module);
    SerializedTypes::Register<EventTrigger>("Engine.EventTrigger", module);
    // Font and SpriteSheet are assets made by the loaders above, and go to TypeRegistry directly
    // instead of through SerializedTypes like the components.
    TypeRegistry::Register<Font>("Engine.Font", module);
    TypeRegistry::Register<SpriteSheet>("Engine.SpriteSheet", module);

    // Fonts are matched by file extension, while sprites and sheets are registered as document
    // types under a type name.
    AssetTypes::Register({"Font", {".ttf", ".otf"}, &LoadFont});
    AssetTypes::RegisterDocument("Sprite", &LoadSprite);
    AssetTypes::RegisterDocument("SpriteSheet", &LoadSpriteSheet);
}

}  // namespace engine
