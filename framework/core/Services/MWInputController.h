#pragma once
// The core's pointer queries per finger, over the engine's input: finger 0 is the mouse or the
// first touch.

#include <cstdint>

namespace MWCore
{

class MWInputController
{
public:
    virtual ~MWInputController() = default;

    virtual bool GetMouseButtonDown(int32_t fingerIndex) const;
    virtual bool GetMouseButton(int32_t fingerIndex) const;
    virtual bool GetMouseButtonUp(int32_t fingerIndex) const;
};

} // namespace MWCore
