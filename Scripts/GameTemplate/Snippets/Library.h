#pragma once
// The sample game's level templates, placed in turn by the sample level manager.
#include <vector>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Hollowmere::GameTemplate::Snippets {

class Library : public Corvane::SingletonComponent<Library> {
public:
    std::vector<engine::Handle<engine::GameObject>> m_Levels;

    void VisitFields(engine::FieldVisitor& v) { v("m_Levels", m_Levels); }
};

}  // namespace Hollowmere::GameTemplate::Snippets
