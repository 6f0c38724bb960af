// Colour palettes: loading by index and by asset, the linkers' choice of what to recolour, the
// material recolouring's guards, and the editing operations keeping every palette in step.
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Modules/ColorPalette/ColorPaletteCheats.h"
#include "Corvane/Modules/ColorPalette/ColorPaletteLinker.h"
#include "Corvane/Modules/ColorPalette/ColorPaletteManager.h"
#include "Corvane/Modules/ColorPalette/ColorPaletteTypes.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"

namespace {

using namespace Corvane;
using engine::Color;
using engine::Material;

// In the fixture red stands only in the day palette and black only in the night one, while the
// manager starts with blue, green and grey, so a colour read back tells where it came from.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

// The static local registers the shader on the first call, and later tests share the same pointer.
// Because the float _Gloss sits between the two colours, a colour index that counts colour
// properties alone reaches _Rim at 1; counting every property would put it at 2. Adding or
// reordering properties here shifts the indexes used throughout the tests.
engine::Shader* PaletteShader() {
    static engine::Shader* shader = engine::Shader::Register(std::make_unique<engine::Shader>(
        "Test/ColorPalette",
        std::vector<engine::ShaderProperty>{{"_Color", engine::ShaderPropertyType::Color, {}, "", {}, ""},
                                            {"_Gloss", engine::ShaderPropertyType::Float, {}, "", {}, ""},
                                            {"_Rim", engine::ShaderPropertyType::Color, {}, "", {}, ""}},
        std::vector<engine::ShaderPass>{}));
    return shader;
}
// With no colour property at all, even colour index 0 finds nothing to write on a material of this
// shader.
engine::Shader* PlainShader() {
    static engine::Shader* shader = engine::Shader::Register(std::make_unique<engine::Shader>(
        "Test/NoColour",
        std::vector<engine::ShaderProperty>{{"_Gloss", engine::ShaderPropertyType::Float, {}, "", {}, ""}},
        std::vector<engine::ShaderPass>{}));
    return shader;
}

class ColorPaletteTest : public ::testing::Test {
protected:
    // The types are registered before the first component or asset is created. The colours come
    // next because AddNewColor hands out the ids under which both palettes file their entries.
    ColorPaletteTest() {
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        RegisterColorPaletteTypes();
        manager = engine::GameObject::Create("Palette")->AddComponent<ColorPaletteManager>();
        sky = manager->AddNewColor("Sky", kBlue);
        grass = manager->AddNewColor("Grass", kGreen);
        rock = manager->AddNewColor("Rock", kGrey);
        day = engine::ScriptableObject::CreateInstance<ColorPaletteData>();
        night = engine::ScriptableObject::CreateInstance<ColorPaletteData>();
        day->m_SavedColors.Add(sky, {"Sky", kRed});
        day->m_SavedColors.Add(grass, {"Grass", kRed});
        day->m_SavedColors.Add(rock, {"Rock", kRed});
        night->m_SavedColors.Add(sky, {"Sky", Color::black});  // lacks grass and rock
        // Day is index 0 and night index 1. The list holds plain pointers, and the fixture's
        // unique_ptrs keep the assets alive.
        manager->m_ColorPaletteData = {day.get(), night.get()};
    }
    // The event is static and outlives the fixture, so a handler left on it would carry over into
    // the next test.
    ~ColorPaletteTest() override { ColorPaletteManager::OnColorsChanged.Clear(); }

    // Reads the manager's live dictionary rather than a palette asset, so it shows what a load
    // really copied.
    Color Current(const std::string& id) const { return manager->ColorsDictionary().At(id).m_Color; }

    // The world comes first among the members, so it exists before the constructor body creates
    // objects and is destroyed after the log capture and the palettes. The capture is also running
    // by then and sees what the setup logs.
    engine::World world;
    engine::Log::Capture log;
    ColorPaletteManager* manager = nullptr;
    std::string sky, grass, rock;
    std::unique_ptr<ColorPaletteData> day, night;
};

TEST_F(ColorPaletteTest, LoadingCopiesThePalettesColoursAndTellsTheLinkers) {
    int raised = 0;
    ColorPaletteData* last = nullptr;
    engine::Subscription s = ColorPaletteManager::OnColorsChanged.Subscribe([&](ColorPaletteData* p) {
        ++raised;
        last = p;
    });
    manager->LoadColorPalette(1);  // by index: the id the palette lacks keeps its colour
    EXPECT_EQ(Current(sky), Color::black);
    EXPECT_EQ(Current(grass), kGreen);
    EXPECT_EQ(manager->ColorsDictionary().At(sky).m_Name, "Sky");
    EXPECT_EQ(last, night.get());

    manager->LoadColorPalette(day.get());  // by asset, twice: raised each time, same colours
    manager->LoadColorPalette(day.get());
    // One load by index plus two by asset make 3: loading the palette that is already current is
    // not suppressed.
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(Current(grass), kRed);
    EXPECT_EQ(manager->CurrentLoadedPalette(), day.get());

    // A palette not in the list: a warning, nothing loaded.
    auto stray = engine::ScriptableObject::CreateInstance<ColorPaletteData>();
    // Loading by asset only works for a palette in the manager's list. That this call raises
    // nothing is covered by the count of 3 further down, which spans this load and the empty slot.
    manager->LoadColorPalette(stray.get());
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "[Color Palette] Trying to load a ColorPaletteData that is not referenced in the ColorPaletteDataManager"));
    // An empty slot: the index moves, an error, nothing loaded or raised.
    manager->m_ColorPaletteData.push_back(nullptr);
    manager->LoadColorPalette(2);
    // The current index can therefore name an empty slot while the dictionary still holds the
    // colours of the last successful load, here day's.
    EXPECT_EQ(manager->m_CurrentLoadedPalette, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "You can't load data in a ColorPaletteData equal to null!"));
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(Current(grass), kRed);

    // White for an empty or unknown id.
    EXPECT_EQ(ColorPaletteBase::GetTargetPaletteColorWithID(""), Color::white);
    // A caller cannot tell an unknown id from a colour that is really white, since both come back
    // as the same value.
    EXPECT_EQ(ColorPaletteBase::GetTargetPaletteColorWithID("nope"), Color::white);
}

// The target and useMaterial are the inputs of a case; the last two fields are what it expects of
// the object's own colour and of the material's _Rim.
struct LinkerCase {
    const char* name;
    enum Target { Sprite, Graphic, Mesh } target;
    bool useMaterial;
    bool objectRecoloured;
    bool materialRecoloured;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const LinkerCase& c, std::ostream* os) { *os << c.name; }

// Each case gets its own fixture, so a palette loaded in one case does not colour the next.
class LinkerMatrix : public ColorPaletteTest, public ::testing::WithParamInterface<LinkerCase> {};

TEST_P(LinkerMatrix, RecoloursWhatItsObjectHas) {
    const LinkerCase& c = GetParam();
    Material material(PaletteShader());
    // Grey differs from the green and red that a recolouring would write, so an untouched _Rim is
    // recognisable in the cases that expect none.
    material.SetColor("_Rim", kGrey);
    engine::GameObject* go = c.target == LinkerCase::Graphic
                                 ? engine::GameObject::CreateWith<engine::RectTransform>("Thing")
                                 : engine::GameObject::Create("Thing");
    // The object stays inactive until the linker's fields are filled. On an active object the
    // linker would be enabled inside AddComponent, while its id and lists are still empty.
    go->SetActive(false);
    engine::SpriteRenderer* sprite = nullptr;
    engine::Image* image = nullptr;
    if (c.target == LinkerCase::Sprite) {
        sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->SetSharedMaterial(&material);
    } else if (c.target == LinkerCase::Graphic) {
        image = go->AddComponent<engine::Image>();
        image->SetMaterial(&material);
    } else {
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&material);
    }
    auto* linker = go->AddComponent<ColorPaletteLinker>();
    linker->m_ColorID = sky;
    linker->m_UseMaterial = c.useMaterial;
    // The object's colour uses sky and the material entry uses grass, so blue and green tell the
    // two paths apart. Index 1 is _Rim. The linker's own material list is left empty, so the
    // material it recolours has to come from the renderer or image.
    linker->m_ColorPaletteBaseVariables.m_ColorIDs = {grass};
    linker->m_ColorPaletteBaseVariables.m_ColorsIndexes = {1};
    linker->m_ColorPaletteBaseVariables.m_ChangeMaterialsColor = {true};
    go->SetActive(true);  // enabled: takes the current colours

    // A mesh renderer offers no colour of its own to read, so white stands in and matches the
    // unrecoloured expectation.
    const Color shown = sprite ? sprite->color() : image ? image->color() : Color::white;
    EXPECT_EQ(shown, c.objectRecoloured ? kBlue : Color::white);
    EXPECT_EQ(material.GetColor("_Rim"), c.materialRecoloured ? kGreen : kGrey);

    // A load reaches it.
    manager->LoadColorPalette(day.get());
    // Day maps both ids to red, so the material entry moves from green to red, while a material
    // outside the linker's reach stays grey.
    EXPECT_EQ(material.GetColor("_Rim"), c.materialRecoloured ? kRed : kGrey);
    if (c.objectRecoloured) {
        EXPECT_EQ(sprite ? sprite->color() : image->color(), kRed);
    }
    // Disabled, and then gone, it no longer follows.
    linker->SetEnabled(false);
    // Night turns sky black, so an object colour still red proves that the disabled linker was not
    // told. The material is not checked again: night lacks grass, whose colour would stay red
    // either way.
    manager->LoadColorPalette(night.get());
    if (c.objectRecoloured) {
        EXPECT_EQ(sprite ? sprite->color() : image->color(), kRed);
    }
    // The load after this has no expectation of its own; it only has to run without reaching the
    // destroyed linker. Destroying the object here also ends its use of the local material before
    // that goes out of scope.
    engine::DestroyImmediate(go);
    manager->LoadColorPalette(day.get());
}

// A sprite or graphic always takes the colour and adds its material only with the flag, whereas a
// mesh takes its material with the flag on or off. The case names become test names, so they must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LinkerMatrix,
                         ::testing::Values(LinkerCase{"SpriteColourOnly", LinkerCase::Sprite, false, true, false},
                                           LinkerCase{"SpriteWithMaterial", LinkerCase::Sprite, true, true, true},
                                           LinkerCase{"GraphicColourOnly", LinkerCase::Graphic, false, true, false},
                                           LinkerCase{"GraphicWithMaterial", LinkerCase::Graphic, true, true, true},
                                           LinkerCase{"MeshAlwaysItsMaterials", LinkerCase::Mesh, false, false, true},
                                           LinkerCase{"MeshWithTheFlagToo", LinkerCase::Mesh, true, false, true}),
                         [](const ::testing::TestParamInfo<LinkerCase>& p) { return std::string(p.param.name); });

TEST_F(ColorPaletteTest, SetMaterialColorsSkipsWhatItCannotColour) {
    Material a(PaletteShader()), b(PaletteShader()), plain(PlainShader());
    a.SetColor("_Color", kGrey);
    b.SetColor("_Rim", kGrey);
    using Handles = std::vector<engine::Handle<Material>>;
    // Counts that differ: nothing at all.
    ColorPaletteBase::SetMaterialColors(Handles{&a, &b, &plain}, {true, true}, {sky, sky, sky}, {0, 1});
    EXPECT_EQ(a.GetColor("_Color"), kGrey);
    // Four empty lists agree in length and leave nothing to colour; the call just has to return.
    ColorPaletteBase::SetMaterialColors(Handles{}, {}, {}, {});

    // A shader without colours, an unflagged one, a missing id and an index past the shader's
    // colour properties are each skipped; the others are coloured.
    Material c(PaletteShader()), d(PaletteShader());
    c.SetColor("_Color", kGrey);
    d.SetColor("_Color", kGrey);
    // Five ids against six materials do not refuse the call, so a short id list only costs the
    // entries it fails to cover. By position: plain has no colour, a takes grass at index 0, b is
    // unflagged, the fourth is null, c asks for index 2 and d has no sixth id.
    ColorPaletteBase::SetMaterialColors(Handles{&plain, &a, &b, nullptr, &c, &d}, {true, true, false, true, true, true},
                                        {sky, grass, sky, sky, sky}, {0, 0, 1, 0, 2, 0});
    EXPECT_EQ(a.GetColor("_Color"), kGreen);
    EXPECT_EQ(b.GetColor("_Rim"), kGrey);
    EXPECT_EQ(c.GetColor("_Color"), kGrey);  // index 2 of two colour properties
    EXPECT_EQ(d.GetColor("_Color"), kGrey);  // no id for it
    // The count covers the whole test so far. One refused call and five skipped entries gave two
    // warnings, so not every skip is logged.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);

    // The manager recolours its own materials on a load.
    manager->m_ColorPaletteBaseVariables.m_Materials = {&b};
    manager->m_ColorPaletteBaseVariables.m_ColorIDs = {rock};
    manager->m_ColorPaletteBaseVariables.m_ColorsIndexes = {1};
    manager->m_ColorPaletteBaseVariables.m_ChangeMaterialsColor = {true};
    // Both the material's _Rim and the manager's rock are grey before this load. Red afterwards
    // shows that the palette is copied into the dictionary before the manager's own materials are
    // coloured from it.
    manager->LoadColorPalette(day.get());
    EXPECT_EQ(b.GetColor("_Rim"), kRed);
}

TEST_F(ColorPaletteTest, EditingKeepsEveryPaletteInStepWithTheManager) {
    // Ids are version 4 UUID text: groups of 8-4-4-4-12 plus four hyphens make 36 characters.
    // Position 14 opens the third group, after 8 + 1 + 4 + 1 characters, and holds the version
    // digit.
    EXPECT_EQ(sky.size(), 36u);
    EXPECT_EQ(sky[14], '4');
    EXPECT_NE(sky, grass);
    for (char ch : sky) EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || ch == '-');

    // A new palette: an id the manager lacks goes, a renamed entry keeps its colour, a missing
    // one comes in white; it joins the list.
    auto fresh = engine::ScriptableObject::CreateInstance<ColorPaletteData>();
    fresh->m_SavedColors.Add("gone", {"Old", kRed});
    fresh->m_SavedColors.Add(grass, {"Lawn", kBlue});
    std::vector<std::string> notFound;
    // The check returns true and fills the list with the names of the stray entries, not their
    // ids. It leaves the palette alone, which is why InitializeNewData still finds the entry to
    // remove.
    EXPECT_TRUE(manager->PaletteDataContainsGUIDNotFoundInColorsDictionary(fresh.get(), notFound));
    EXPECT_EQ(notFound, std::vector<std::string>{"Old"});
    manager->InitializeNewData(fresh.get());
    // (the first new entry takes the slot the removed one freed)
    EXPECT_EQ(fresh->m_SavedColors.Keys(), (std::vector<std::string>{sky, grass, rock}));
    // For an id both sides know, the manager decides the name and the palette decides the colour.
    EXPECT_EQ(fresh->m_SavedColors.At(grass), ColorData("Grass", kBlue));
    EXPECT_EQ(fresh->m_SavedColors.At(sky), ColorData("Sky", Color::white));
    ASSERT_EQ(manager->ColorPaletteDataList().size(), 3u);

    // The new colour goes into every listed palette with the same value, including fresh, which
    // InitializeNewData has just put on the list.
    const std::string sand = manager->AddNewColor("Sand", kGrey);
    for (ColorPaletteData* p : {day.get(), night.get(), fresh.get()})
        EXPECT_EQ(p->m_SavedColors.At(sand), ColorData("Sand", kGrey));
    manager->UpdateColorName(sand, "Dune");
    EXPECT_EQ(night->m_SavedColors.At(sand), ColorData("Dune", kGrey));
    EXPECT_EQ(manager->ColorsDictionary().At(sand).m_Name, "Sand");  // the caller's to rename
    // Removal, unlike renaming, changes both the palettes and the manager's own dictionary.
    manager->RemoveColor(sand);
    EXPECT_FALSE(manager->ColorsDictionary().ContainsKey(sand));
    EXPECT_FALSE(day->m_SavedColors.ContainsKey(sand));

    // Saving runs opposite to loading, from the manager into the palette at that index. Night
    // never had rock and gains it, still grey because no palette was loaded in this test.
    manager->SaveColors(1);
    EXPECT_EQ(night->m_SavedColors.At(rock), ColorData("Rock", kGrey));
    // Fresh took index 2, so the empty slot is index 3. It stays in the list, and the removals at
    // the end of the test have to step over it.
    manager->m_ColorPaletteData.push_back(nullptr);
    manager->SaveColors(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "You can't save data in a ColorPaletteData equal to null!"));

    // Names.
    EXPECT_FALSE(manager->ColorNameIsValid("123"));
    EXPECT_TRUE(manager->ColorNameIsValid("Red 2"));
    EXPECT_TRUE(manager->ColorNameAlreadyContains("Sky"));
    const std::string own = "Sky";
    // Passing the colour's present name exempts it from the clash check, so an edit that leaves
    // the name unchanged is accepted.
    EXPECT_FALSE(manager->ColorNameAlreadyContains("Sky", &own));
    EXPECT_FALSE(manager->ColorNameAlreadyContains("Moon"));
    for (const std::string& id : {sky, grass, rock}) manager->RemoveColor(id);
    // The same text was refused while colours existed. These three were the last ones, so the
    // check depends on what the dictionary holds and not on the text alone.
    EXPECT_TRUE(manager->ColorNameIsValid("123"));
    EXPECT_FALSE(manager->ColorNameAlreadyContains("Sky"));
}

TEST_F(ColorPaletteTest, TheCheatLoadsIntoTheScenesManagerOrWarnsWithoutOne) {
    // The call takes no manager: the cheat finds the one in the scene by itself.
    ColorPaletteCheats::ChangeColorPalette(day.get());
    EXPECT_EQ(Current(grass), kRed);
    // From here the fixture's manager pointer is dangling, so Current must not be called again in
    // this test.
    engine::DestroyImmediate(manager->gameObject());
    ColorPaletteCheats::ChangeColorPalette(night.get());
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "[Color Palette] Trying to use Color Palette but no Color Palette Manager is present in the scene"));
}

// The authoring aids over a linker's material list: read from the target (the other lists kept
// parallel), written back, and per-object copies swapped for the materials they came from.
TEST_F(ColorPaletteTest, TheLinkersMaterialListIsReadWrittenAndRestoredFromItsTarget) {
    // A copy is tied to its source by name alone: without the suffix, "Stone (ColorPalette)" gives
    // "Stone", which matches a loaded material.
    Material stone(PaletteShader()), moss(PaletteShader()), stoneCopy(PaletteShader()), orphan(PaletteShader());
    stone.SetName("Stone");
    moss.SetName("Moss");
    stoneCopy.SetName("Stone (ColorPalette)");
    orphan.SetName("Lava (ColorPalette)");  // nothing loaded is called "Lava"

    engine::GameObject* mesh = engine::GameObject::Create("Mesh");
    auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials({&stoneCopy, &moss, &orphan});
    auto* linker = mesh->AddComponent<ColorPaletteLinker>();
    auto& v = linker->m_ColorPaletteBaseVariables;
    // One authored entry meets three materials on the renderer, so reading has to lengthen these
    // lists by two without disturbing the first.
    v.m_ColorIDs = {grass};
    v.m_ColorsIndexes = {1};
    v.m_ChangeMaterialsColor = {true};
    linker->GetMaterialsFromTarget();
    ASSERT_EQ(v.m_Materials.size(), 3u);
    EXPECT_EQ(v.m_Materials[1].Get(), &moss);
    EXPECT_EQ(v.m_ColorIDs, (std::vector<std::string>{grass, "", ""}))
        << "the authored entry stays, new ones are blank";
    EXPECT_EQ(v.m_ColorsIndexes, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(v.m_ChangeMaterialsColor, (std::vector<bool>{true, false, false}));

    // The result counts the materials swapped: the stone copy is one, moss carries no suffix, and
    // the orphan finds no source.
    EXPECT_EQ(linker->RestoreOriginalMaterials(), 1);
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<Material*>{&stone, &moss, &orphan}))
        << "the copy gives way to its source; a copy without one stays";
    // A second pass finds no copy that it can still trace, so repeating the call changes nothing.
    EXPECT_EQ(linker->RestoreOriginalMaterials(), 0);

    v.m_Materials = {engine::Handle<Material>(&moss)};
    // The renderer's list is replaced as a whole and shrinks from three materials to one.
    linker->SetMaterialsToTarget();
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<Material*>{&moss}));
    v.m_Materials.clear();
    linker->SetMaterialsToTarget();
    EXPECT_EQ(renderer->sharedMaterials().size(), 1u) << "an empty list leaves the renderer as it is";

    // A UI graphic has one material; a longer list writes its first entry.
    engine::GameObject* ui = engine::GameObject::CreateWith<engine::RectTransform>("Panel");
    auto* image = ui->AddComponent<engine::Image>();
    image->SetMaterial(&stoneCopy);
    auto* uiLinker = ui->AddComponent<ColorPaletteLinker>();
    uiLinker->GetMaterialsFromTarget();
    ASSERT_EQ(uiLinker->m_ColorPaletteBaseVariables.m_Materials.size(), 1u);
    EXPECT_EQ(uiLinker->m_ColorPaletteBaseVariables.m_ColorIDs.size(), 1u);
    EXPECT_EQ(uiLinker->RestoreOriginalMaterials(), 1);
    EXPECT_EQ(image->material(), &stone);
    uiLinker->m_ColorPaletteBaseVariables.m_Materials = {engine::Handle<Material>(&moss),
                                                         engine::Handle<Material>(&stone)};
    uiLinker->SetMaterialsToTarget();
    EXPECT_EQ(image->material(), &moss);

    // With neither a renderer nor a graphic there is nothing to read.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<ColorPaletteLinker>();
    bare->m_ColorPaletteBaseVariables.m_Materials = {engine::Handle<Material>(&moss)};
    // Without a target the read stops before touching the list, so the material set by hand
    // survives.
    bare->GetMaterialsFromTarget();
    EXPECT_EQ(bare->m_ColorPaletteBaseVariables.m_Materials.size(), 1u);
}

}  // namespace
