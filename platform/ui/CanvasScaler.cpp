/*
 * Computes a canvas scale from the screen size and a reference resolution, or returns a fixed
 * factor. The setters keep the reference sides and the fixed factor positive and finite, and
 * ScaleFactorFor relies on that when it divides and takes logarithms. Values read by Reflect pass
 * through the same setters.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/core/Mathf.h"
#include "platform/scene/Fields.h"
#include "platform/ui/UiErrors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine
{

void CanvasScaler::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_uiScaleMode", m_uiScaleMode);
    Vector2 reference = m_referenceResolution;
    fields.Field("m_referenceResolution", reference);
    fields.Field("m_screenMatchMode", m_screenMatchMode);
    float match = m_matchWidthOrHeight;
    fields.Field("m_matchWidthOrHeight", match);
    float scale = m_scaleFactor;
    fields.Field("m_scaleFactor", scale);
    if (fields.IsReading())
    {
        SetReferenceResolution(reference);
        SetMatchWidthOrHeight(match);
        SetScaleFactor(scale);
    }
}

void CanvasScaler::SetReferenceResolution(const Vector2& resolution)
{
    // Both sides must pass or neither is stored; a bad width ends the test before the height is
    // checked or logged.
    if (IsValidScale(resolution.x, "the reference width") &&
        IsValidScale(resolution.y, "the reference height"))
        m_referenceResolution = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    m_matchWidthOrHeight = std::isfinite(match) ? Mathf::Clamp01(match) : 0.0f;
}

void CanvasScaler::SetScaleFactor(float scale)
{
    if (IsValidScale(scale, "the scale factor"))
        m_scaleFactor = scale;
}

float CanvasScaler::ScaleFactorFor(const Vector2& screenPixels) const
{
    if (m_uiScaleMode == ScaleMode::CONSTANT_PIXEL_SIZE)
        return m_scaleFactor;
    // Caught before the logarithms, since a ratio of 0 has no finite one.
    if (!(screenPixels.x > 0.0f && screenPixels.y > 0.0f))
        return 1.0f;
    const float widthRatio = screenPixels.x / m_referenceResolution.x;
    const float heightRatio = screenPixels.y / m_referenceResolution.y;
    switch (m_screenMatchMode)
    {
    case ScreenMatchMode::EXPAND:
        return std::min(widthRatio, heightRatio);
    case ScreenMatchMode::SHRINK:
        return std::max(widthRatio, heightRatio);
    case ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT:
        break;
    }
    // For 1600 x 600 against 800 x 600 the ratios are 2 and 1, their logs 1 and 0; match 0.5 gives
    // 2^0.5, about 1.41. EXPAND would give 1, SHRINK 2.
    const float logScale =
        Mathf::LerpUnclamped(std::log2(widthRatio), std::log2(heightRatio), m_matchWidthOrHeight);
    return std::exp2(logScale);
}

bool CanvasScaler::IsValidScale(float scale, const char* field) const
{
    if (scale > 0.0f && std::isfinite(scale))
        return true;
    LogUiError(*this, "CanvasScaler",
               std::string(field) + " must be a positive number, not " + std::to_string(scale));
    return false;
}

} // namespace Engine
