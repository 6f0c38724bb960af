#pragma once
// The scene's pools that the run takes from: so far the runway tiles.
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Corvane/Modules/Pooling/ObjectPool.h"
#include "engine/assets/FieldVisitor.h"

namespace Run {

class PoolManager : public Corvane::SingletonComponent<PoolManager> {
public:
    engine::Handle<Corvane::ObjectPool> m_MultiplierPartPool;

    void VisitFields(engine::FieldVisitor& v) { v("m_MultiplierPartPool", m_MultiplierPartPool); }

    Corvane::ObjectPool* MultiplierPartPool() const { return m_MultiplierPartPool.Get(); }
};

}  // namespace Run
