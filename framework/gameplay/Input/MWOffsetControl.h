#pragma once
// A control whose output is the pointer's offset from where it pressed, in screen widths. An
// offset within the inner dead zone (measured in half screen widths) counts as none: entering
// it sends one zero output, so that the receivers do not keep the last one. The outer dead zone
// is not used. The scaled output is sent.

#include "framework/gameplay/Input/MWControlBase.h"
#include "framework/gameplay/Input/VirtualControlSettings.h"

namespace MWGameplay
{

class MWOffsetControl : public MWControlBase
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
