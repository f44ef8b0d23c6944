#pragma once
// Sets the scale factor of the root canvas on its object. With SCALE_WITH_SCREEN_SIZE the
// canvas keeps a reference resolution's proportions: MATCH_WIDTH_OR_HEIGHT blends the width
// ratio and the height ratio in log space (match 0: width only, 1: height only, 0.5: their
// geometric mean), EXPAND takes the smaller ratio and SHRINK the larger. CONSTANT_PIXEL_SIZE
// uses the scaler's own scale factor. A zero-sized screen or reference gives a factor of 1, so
// layout never divides by zero.

#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UiTypes.h"

namespace Engine
{

class CanvasScaler : public Behaviour
{
public:
    void Reflect(Fields& fields) override;

    ScaleMode UiScaleMode() const { return m_uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { m_uiScaleMode = mode; }
    const Vector2& ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(const Vector2& resolution);
    ScreenMatchMode GetScreenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_screenMatchMode = mode; }
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match); // limited to [0, 1]
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float scale);

    // The canvas scale factor for a screen of this many pixels; always positive and finite.
    float ScaleFactorFor(const Vector2& screenPixels) const;

private:
    bool IsValidScale(float scale, const char* field) const;

    ScaleMode m_uiScaleMode = ScaleMode::CONSTANT_PIXEL_SIZE;
    Vector2 m_referenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT;
    float m_matchWidthOrHeight = 0.0f;
    float m_scaleFactor = 1.0f;
};

} // namespace Engine
