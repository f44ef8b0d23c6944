#pragma once
// A control whose output is the pointer's movement since the last frame, in screen widths:
// each frame measures from where the pointer was the frame before. The scaled output is sent;
// holding still after moving sends one zero output.

#include "framework/gameplay/Input/MWControlBase.h"
#include "framework/gameplay/Input/VirtualControlSettings.h"

namespace MWGameplay
{

class MWDragControl : public MWControlBase
{
public:
    void Reflect(Engine::Fields& fields) override;

    VirtualControlSettings& Settings() { return m_settings; }
    const VirtualControlSettings& Settings() const { return m_settings; }

    void UpdateControl(const Engine::Vector3& mousePosition, float screenWidth) override;

private:
    VirtualControlSettings m_settings;
};

} // namespace MWGameplay
