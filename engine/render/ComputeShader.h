#pragma once
// Compute kernels: named kernels over textures, buffers and values, dispatched in thread groups,
// as C++ functions on the CPU and/or as GLSL compute shaders on a device that has them.
//
// - A kernel is a C++ function that receives its bindings (ComputeArgs) and the dispatch size;
//   it usually loops with args.ForEachThread. Threads run in order x, then y, then z; an image
//   read outside the texture gives 0 and a write outside it is dropped, as on a GPU.
// - Values (SetFloat, SetVector, ...) belong to the shader and are seen by every kernel;
//   textures and buffers are bound per kernel. A render texture bound to a kernel is written on
//   its CPU copy and reaches the device before its next use.
// - Content names compute shaders by the names registered with Register; Clone gives the
//   per-object instance code above asks for (values and bindings copied).
// - An unknown kernel name or index is an error: FindKernel gives -1 and Dispatch does nothing.
// - A GLSL kernel (AddGlslKernel, or SetKernelSource on a CPU one) runs on the device when it
//   supportsComputeShaders(), else its C++ function runs; one with neither gives one error
//   naming the device and runs nothing. The source is a GLSL ES 3.10 compute stage without the
//   #version and local_size lines (the device puts in front: #version 310 es, highp float / int /
//   image2D / sampler2D, the group size layout). It declares what it binds, by name:
//     layout(binding = 0, rgba16f) writeonly uniform highp image2D W_out;   // image units by binding
//     layout(binding = 1, r32f) readonly uniform highp image2D P_in;
//     uniform sampler2D U_in;                                             // samplers: any texture
//     uniform float Alpha; uniform vec4 ForceOrigin;                       // the shader's values
//   Images need random-write render textures (RenderTexture::LoadStoreFormat gives the format
//   to declare: r32f for one channel, rgba16f otherwise); each dispatch ends with a barrier, so
//   the next one sees its writes.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderValues.h"

namespace engine {

class PixelBuffer;
class Texture;

// A typed array shared between CPU code and kernels.
class ComputeBuffer : public Object {
public:
    ComputeBuffer(int count, int stride);
    int count() const { return m_count; }
    int stride() const { return m_stride; }
    template <class T> bool SetData(const std::vector<T>& data) {
        return SetBytes(data.data(), data.size() * sizeof(T));
    }
    template <class T> std::vector<T> GetData() const {
        std::vector<T> out(m_bytes.size() / sizeof(T));
        std::memcpy(out.data(), m_bytes.data(), out.size() * sizeof(T));
        return out;
    }
    template <class T> T* As() { return reinterpret_cast<T*>(m_bytes.data()); }
    std::vector<std::uint8_t>& bytes() { return m_bytes; }
    void Release() {
        m_bytes.clear();
        m_count = 0;
    }

private:
    bool SetBytes(const void* data, std::size_t size);
    int m_count;
    int m_stride;
    std::vector<std::uint8_t> m_bytes;
};

// An image bound to a kernel.
class ComputeImage {
public:
    explicit ComputeImage(PixelBuffer* pixels = nullptr) : m_pixels(pixels) {}
    bool valid() const { return m_pixels != nullptr; }
    int width() const;
    int height() const;
    Color Load(int x, int y) const;
    void Store(int x, int y, Color value);
    // Bilinear at normalised coordinates, clamped to the edge.
    Color Sample(float u, float v) const;

private:
    PixelBuffer* m_pixels;
};

class ComputeArgs {
public:
    float Float(std::string_view name) const;
    int Int(std::string_view name) const { return static_cast<int>(Float(name)); }
    Vector4 Vector(std::string_view name) const;
    Matrix4x4 Matrix(std::string_view name) const;
    // An unbound name gives an invalid image (reads 0, writes dropped).
    ComputeImage Image(std::string_view name) const;
    ComputeBuffer* Buffer(std::string_view name) const;
    // The texture bound under a name (nullptr when none), for kernels that check what they got.
    Texture* BoundTexture(std::string_view name) const;

    Vector3Int threadGroups;
    Vector3Int threadGroupSize;
    Vector3Int threadCount() const {
        return {threadGroups.x * threadGroupSize.x, threadGroups.y * threadGroupSize.y,
                threadGroups.z * threadGroupSize.z};
    }
    template <class F> void ForEachThread(F&& fn) const {
        const Vector3Int n = threadCount();
        for (int z = 0; z < n.z; ++z)
            for (int y = 0; y < n.y; ++y)
                for (int x = 0; x < n.x; ++x) fn(Vector3Int(x, y, z));
    }

private:
    friend class ComputeShader;
    const ShaderValues* m_values = nullptr;
    std::vector<std::pair<int, PixelBuffer*>> m_images;
    std::vector<std::pair<int, Texture*>> m_textures;
    std::vector<std::pair<int, ComputeBuffer*>> m_buffers;
};

class ComputeShader : public Object {
public:
    using Kernel = std::function<void(const ComputeArgs&)>;

    explicit ComputeShader(std::string name = "ComputeShader");
    std::unique_ptr<ComputeShader> Clone() const;

    const std::string& name() const { return m_name; }

    int AddKernel(std::string name, Kernel kernel, Vector3Int threadGroupSize = Vector3Int(8, 8, 1));
    int AddGlslKernel(std::string name, std::string source, Vector3Int threadGroupSize = Vector3Int(8, 8, 1));
    void SetKernelSource(int kernel, std::string source);
    // Whether every kernel can run on the installed device; when not, the reason names the kernel
    // and the device.
    bool isSupported(std::string* reason = nullptr) const;
    int FindKernel(std::string_view name) const;
    bool HasKernel(std::string_view name) const;
    int kernelCount() const { return static_cast<int>(m_kernels.size()); }
    void GetKernelThreadGroupSizes(int kernel, std::uint32_t& x, std::uint32_t& y, std::uint32_t& z) const;

    void SetFloat(std::string_view name, float value) { m_values.SetFloat(Id(name), value); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
    void SetVector(std::string_view name, Vector4 value) { m_values.SetVector(Id(name), value); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) { m_values.SetMatrix(Id(name), value); }
    void SetTexture(int kernel, std::string_view name, Texture* texture);
    void SetBuffer(int kernel, std::string_view name, ComputeBuffer* buffer);

    void Dispatch(int kernel, int threadGroupsX, int threadGroupsY, int threadGroupsZ);
    // Number of Dispatch calls that ran (tests).
    std::uint64_t dispatchCount() const { return m_dispatches; }

    static ComputeShader* Find(std::string_view name);
    static ComputeShader* Register(std::unique_ptr<ComputeShader> shader);

private:
    static int Id(std::string_view name);
    bool CheckKernel(int kernel, const char* what) const;

    struct KernelEntry {
        std::string name;
        Kernel function;
        Vector3Int groupSize;
        std::string source;  // GLSL, empty for CPU-only kernels
        bool reported = false;
        std::vector<std::pair<int, Handle<Texture>>> textures;
        std::vector<std::pair<int, Handle<ComputeBuffer>>> buffers;
    };
    std::string m_name;
    std::vector<KernelEntry> m_kernels;
    ShaderValues m_values;
    std::uint64_t m_dispatches = 0;
};

}  // namespace engine
