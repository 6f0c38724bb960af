/*
 * Gives the grid tests a fixture that builds a configured grid in a world of its own. Grid turns a
 * GridSetup into a game object with the chosen add-ons, copies the settings while the object is
 * inactive and then activates it, so later changes to the setup have no effect.
 */
#pragma once
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

#include "Corvane/Modules/MarchingSquares/MarchingSquaresDepth.h"
#include "Corvane/Modules/MarchingSquares/MarchingSquaresGrid.h"
#include "Corvane/Modules/MarchingSquares/MarchingSquaresGridChunk.h"
#include "Corvane/Modules/MarchingSquares/MarchingSquaresLabeling.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Corvane::testing {

struct GridSetup {
    // Size times resolution gives the cells per axis: 1.0 * 10 makes 10 cells and 11 vertices.
    engine::Vector2 size{1.0f, 1.0f};
    int resolution = 10;
    int chunk = 5;
    float rounded = 0.0f;
    bool depth = false;
    bool backFaces = false;
    bool labels = false;
};

class MarchingSquaresTest : public ::testing::Test {
protected:
    // Add-ons first, then the grid, all on an inactive object so the grid wakes with its settings.
    MarchingSquaresGrid* Grid(const GridSetup& s = {}) {
        engine::GameObject* go = engine::GameObject::Create("Grid");
        go->SetActive(false);
        if (s.depth) {
            auto* depth = go->AddComponent<MarchingSquaresDepth>();
            // Back faces belong to the depth add-on, so backFaces without depth does nothing.
            depth->m_BackFaces = s.backFaces;
        }
        if (s.labels) go->AddComponent<MarchingSquaresLabeling>();
        auto* grid = go->AddComponent<MarchingSquaresGrid>();
        grid->m_WorldSize = s.size;
        grid->m_Resolution = s.resolution;
        grid->m_MaxChunkSize = s.chunk;
        grid->m_RoundedRectangleRadius = s.rounded;
        go->SetActive(true);
        return grid;
    }

    static float Sum(const MarchingSquaresGrid& grid) {
        // Adding up in double keeps this reference sum free of the rounding that a float total
        // collects.
        double sum = 0.0;
        for (float v : grid.VertexMap()) sum += v;
        return static_cast<float>(sum);
    }

    engine::World world;
    engine::Log::Capture log;
};

}  // namespace Corvane::testing
