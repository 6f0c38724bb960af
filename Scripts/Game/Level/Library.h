#pragma once
// The game's table of editor-set tuning values and assets.
//
// Seam: the library proper (level templates, skins, prices, speeds, unlock levels) is a later
// change; so far it holds only the value the game manager reads.
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "engine/assets/FieldVisitor.h"

class Library : public Corvane::SingletonComponent<Library> {
public:
    // Seconds between the fifth win and the store-rating dialog (an editor value).
    float ShowRateDialogDelay = 0.0f;

    void VisitFields(engine::FieldVisitor& v) { v("ShowRateDialogDelay", ShowRateDialogDelay); }
};
