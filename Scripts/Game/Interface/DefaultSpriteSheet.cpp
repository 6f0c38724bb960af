/*
 * Sets the interface's default sprite sheet on creation and clears it on destruction if it is
 * still the current one.
 */
#include "Scripts/Game/Interface/DefaultSpriteSheet.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/UIWorld.h"

void DefaultSpriteSheet::VisitFields(engine::FieldVisitor& v) { v("m_SpriteSheet", m_SpriteSheet); }

void DefaultSpriteSheet::Awake() {
    if (engine::SpriteSheet* sheet = m_SpriteSheet.Get()) engine::UIWorld::Current().SetDefaultSpriteSheet(sheet);
}

// Another interface's sheet, set since, stays.
void DefaultSpriteSheet::OnDestroy() {
    // The interface world can be gone already during teardown, hence the null check.
    engine::UIWorld* ui = engine::UIWorld::Find();
    if (ui && ui->defaultSpriteSheet() == m_SpriteSheet.Get()) ui->SetDefaultSpriteSheet(nullptr);
}
