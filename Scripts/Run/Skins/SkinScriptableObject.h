/*
 * Plain data holders: each handle is passed to the visitor under its member name, and the assets
 * do nothing with it themselves. The two derived classes visit the base's m_ShopSprite first and
 * their own fields after it. Nothing here tests whether a handle is set, so readers check what Get
 * returns, as the blade code in SkinPart.h does.
 */
#pragma once
// Skin data assets: a character skin (body colour and part templates) and a cutting-tool skin
// (part templates, the broken-blade mesh and the lost-blade material the run reads).
#include "Scripts/Run/Skins/SkinPart.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace Run {

class SkinScriptableObject : public engine::ScriptableObject {
public:
    engine::Handle<engine::Sprite> m_ShopSprite;

    void VisitFields(engine::FieldVisitor& v) { v("m_ShopSprite", m_ShopSprite); }
};

// Gloves and shoes have one handle per side, so left and right can be different templates.
class CharacterSkinScriptableObject : public SkinScriptableObject {
public:
    engine::Handle<engine::Material> m_CharacterColor;
    engine::Handle<CharacterSkinPart> m_Helmet;
    engine::Handle<CharacterSkinPart> m_Glasses;
    engine::Handle<CharacterSkinPart> m_Gloves_R;
    engine::Handle<CharacterSkinPart> m_Gloves_L;
    engine::Handle<CharacterSkinPart> m_Shoes_R;
    engine::Handle<CharacterSkinPart> m_Shoes_L;
    engine::Handle<CharacterSkinPart> m_Bag;

    void VisitFields(engine::FieldVisitor& v) {
        // Without this call the shop sprite would not reach the visitor for a character skin.
        SkinScriptableObject::VisitFields(v);
        v("m_CharacterColor", m_CharacterColor);
        v("m_Helmet", m_Helmet);
        v("m_Glasses", m_Glasses);
        v("m_Gloves_R", m_Gloves_R);
        v("m_Gloves_L", m_Gloves_L);
        v("m_Shoes_R", m_Shoes_R);
        v("m_Shoes_L", m_Shoes_L);
        v("m_Bag", m_Bag);
    }
};

class CuttingObjectSkinScriptableObject : public SkinScriptableObject {
public:
    engine::Handle<CuttingObjectSkinPart> m_Motor;
    engine::Handle<CuttingObjectSkinPart> m_Handle;
    // A whole part, not the stretched transform: that one is the m_Blade inside the
    // CuttingObjectSkinPart this handle leads to.
    engine::Handle<CuttingObjectSkinPart> m_Blade;
    engine::Handle<CuttingObjectSkinPart> m_Center;
    engine::Handle<CuttingObjectSkinPart> m_Effect;
    engine::Handle<engine::Mesh> m_BladeBreak;
    engine::Handle<engine::Material> m_LoseBladeMaterial;

    void VisitFields(engine::FieldVisitor& v) {
        SkinScriptableObject::VisitFields(v);
        // The string is the name the visitor sees, so it has to change together with any data that
        // is keyed by it.
        v("m_Motor", m_Motor);
        v("m_Handle", m_Handle);
        v("m_Blade", m_Blade);
        v("m_Center", m_Center);
        v("m_Effect", m_Effect);
        v("m_BladeBreak", m_BladeBreak);
        v("m_LoseBladeMaterial", m_LoseBladeMaterial);
    }
};

}  // namespace Run
