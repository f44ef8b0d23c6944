#pragma once
// The lens the real camera should use this frame. The camera brain writes the blended lens of
// its virtual cameras here each frame; the rendering camera on the same object reads it.

#include "platform/camera/CameraLens.h"
#include "platform/scene/Component.h"

namespace Engine
{

class CameraLensState final : public Component
{
public:
    void Reflect(Fields& fields) override;

    const CameraLens& Lens() const { return m_lens; }
    void SetLens(const CameraLens& lens) { m_lens = lens.Sanitized(); }

private:
    CameraLens m_lens;
};

} // namespace Engine
