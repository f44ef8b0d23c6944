#pragma once
// What a backend keeps on the GPU for a mesh or a texture (buffers, texture names). The asset
// owns it, so it lives exactly as long as the asset; the backend compares the asset's Version()
// with the one it uploaded and checks that the resource is its own before using it.

#include <cstdint>

namespace Engine
{

class GpuResource
{
public:
    virtual ~GpuResource() = default;

    // Which backend instance made the resource (a backend ignores another's resources).
    virtual uint64_t OwnerId() const = 0;
};

} // namespace Engine
