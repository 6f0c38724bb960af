// Meshing and digging of the marching-cubes grid, beside VTK's vtkMarchingCubes on the same field.
#include <benchmark/benchmark.h>
#include <vector>

#include "Corvane/Modules/MarchingCubes/MarchingCubesGrid.h"
#include "Corvane/Modules/MarchingCubes/MarchingCubesGridChunk.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#if CORVANE_BENCH_VTK
#include <vtkFloatArray.h>
#include <vtkImageData.h>
#include <vtkMarchingCubes.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#endif

namespace {

using Corvane::MarchingCubesGrid;
using Corvane::MarchingCubesGridChunk;

// One chunk of 32 cells per axis (34 with the closing layer on the grid's faces) holding a
// filled sphere of radius 1.2 in its 3.2-unit box.
struct SphereChunk {
    SphereChunk() {
        engine::GameObject* go = engine::GameObject::Create("Grid");
        grid = go->AddComponent<MarchingCubesGrid>();
        grid->m_GridMode = MarchingCubesGrid::GridMode::Empty;
        grid->m_WorldSize = engine::Vector3(3.2f, 3.2f, 3.2f);
        // At 10 cells per unit the 3.2-unit box is 32 cells per axis, exactly m_MaxChunkSize, so
        // the whole sphere fits in chunk (0, 0, 0); a larger box or resolution would also need a
        // new kCells.
        grid->m_Resolution = 10;
        grid->m_MaxChunkSize = 32;
        grid->Initialize();
        grid->Fill(engine::Vector3::zero, 1.2f);
        grid->UpdateGrid();
        chunk = grid->GetChunk(0, 0, 0);
    }
    // The 32 cells plus one closing layer at each end give 34 per axis, 39304 in all; the item
    // rates of the benchmarks here and of VTK's are based on it.
    static constexpr int kCells = 34 * 34 * 34;
    // As a member it is constructed before the constructor body runs, so the world exists by the
    // time GameObject::Create is called.
    engine::World world;
    MarchingCubesGrid* grid = nullptr;
    MarchingCubesGridChunk* chunk = nullptr;
};

void BM_MarchingCubesBuildGeometry(benchmark::State& state) {
    SphereChunk s;
    for (auto _ : state) {
        s.chunk->BuildGeometry();
        benchmark::DoNotOptimize(s.chunk->m_Vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * SphereChunk::kCells);
    // Three indices make a triangle; the count is that of the last build.
    state.counters["triangles"] = static_cast<double>(s.chunk->m_Triangles.size() / 3);
}
BENCHMARK(BM_MarchingCubesBuildGeometry)->Unit(benchmark::kMicrosecond);

void BM_MarchingCubesUpdateMesh(benchmark::State& state) {
    SphereChunk s;
    for (auto _ : state) s.chunk->UpdateMesh();
    state.SetItemsProcessed(state.iterations() * SphereChunk::kCells);
}
BENCHMARK(BM_MarchingCubesUpdateMesh)->Unit(benchmark::kMicrosecond);

void BM_VtkMarchingCubes(benchmark::State& state) {
#if CORVANE_BENCH_VTK
    SphereChunk s;
    // The same lattice with its closing layer: 35 points per axis, the outside read as 0.
    const int n = 35;
    vtkNew<vtkImageData> image;
    image->SetDimensions(n, n, n);
    image->SetSpacing(0.1, 0.1, 0.1);
    vtkNew<vtkFloatArray> values;
    values->SetNumberOfTuples(static_cast<vtkIdType>(n) * n * n);
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Shifted by one so that 0 to 34 reads grid points -1 to 33: the 32 cells own
                // points 0 to 32, and the outermost on each side fall outside.
                const float v = s.grid->GetVertex(x - 1, y - 1, z - 1);
                // VTK image points run x fastest, then y, then z: point (1, 2, 3) goes to 1 + 35 *
                // (2 + 35 * 3) = 3746.
                values->SetValue(x + n * (y + n * z), v < 0.0f ? 0.0f : v);
            }
    image->GetPointData()->SetScalars(values);
    vtkNew<vtkMarchingCubes> cubes;
    cubes->SetInputData(image);
    cubes->SetValue(0, 1.0);
    cubes->ComputeNormalsOn();
    for (auto _ : state) {
        // Without a newer modification time the filter would find its output up to date, and
        // Update would do no work after the first pass.
        cubes->Modified();
        cubes->Update();
        benchmark::DoNotOptimize(cubes->GetOutput()->GetNumberOfCells());
    }
    state.SetItemsProcessed(state.iterations() * SphereChunk::kCells);
    state.counters["triangles"] = static_cast<double>(cubes->GetOutput()->GetNumberOfCells());
#else
    state.SkipWithError("VTK is not installed (scripts/setup --bench-peers)");
    // After SkipWithError the loop runs no iterations.
    for (auto _ : state) {}
#endif
}
BENCHMARK(BM_VtkMarchingCubes)->Unit(benchmark::kMicrosecond);

// A 2 x 2 x 2 grid at resolution 20 in chunks of 5: a dig of radius 0.25 and the re-mesh, against
// the re-mesh of the same chunks alone.
struct DigGrid {
    DigGrid() {
        engine::GameObject* go = engine::GameObject::Create("Grid");
        grid = go->AddComponent<MarchingCubesGrid>();
        grid->m_WorldSize = engine::Vector3(2.0f, 2.0f, 2.0f);
        grid->m_Resolution = 20;
        // 2 units at 20 cells each are 40 cells per axis, hence 8 chunks per axis.
        grid->m_MaxChunkSize = 5;
        grid->Initialize();
    }
    engine::World world;
    MarchingCubesGrid* grid = nullptr;
};

// In cells of 0.05 the centre is (2.6, -4.2, 1.4), off the whole steps on every axis.
const engine::Vector3 kDigAt(0.13f, -0.21f, 0.07f);

void BM_MarchingCubesDigAndUpdate(benchmark::State& state) {
    DigGrid g;
    for (auto _ : state) {
        // The grid lives across iterations, so from the second one on the dig meets a place
        // already dug.
        g.grid->Dig(kDigAt, 0.25f);
        g.grid->UpdateGrid();
    }
}
BENCHMARK(BM_MarchingCubesDigAndUpdate)->Unit(benchmark::kMicrosecond);

void BM_MarchingCubesUpdateDugChunksOnly(benchmark::State& state) {
    DigGrid g;
    g.grid->Dig(kDigAt, 0.25f);
    // Taken by value before UpdateGrid, so the loop keeps its chunks whatever becomes of the
    // grid's own list.
    const std::vector<MarchingCubesGridChunk*> dirty = g.grid->DirtyChunks();
    g.grid->UpdateGrid();
    for (auto _ : state)
        for (MarchingCubesGridChunk* chunk : dirty) chunk->UpdateMesh();
    state.counters["chunks"] = static_cast<double>(dirty.size());
}
BENCHMARK(BM_MarchingCubesUpdateDugChunksOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
