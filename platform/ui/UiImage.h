#pragma once
// The UI image (authored as "Image"): a rectangle in the graphic's colour, textured by an
// optional sprite texture, either whole (SIMPLE) or partly shown by a fill (FILLED; see
// ImageFill). With preserveAspect and a sprite, the image keeps the sprite's proportions inside
// its rectangle, placed by the pivot.

#include "platform/render/Rect.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageFill.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/UiVertex.h"

#include <vector>

namespace Engine
{

class UiImage : public Graphic
{
public:
    void Reflect(Fields& fields) override;

    Texture2D* Sprite() const { return m_sprite.Get(); }
    void SetSprite(Texture2D* texture) { m_sprite = texture; }
    // The part of the texture drawn (uv origin at the lower left).
    const Rect& UvRect() const { return m_uvRect; }
    void SetUvRect(const Rect& uv) { m_uvRect = uv; }

    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    FillOrigin GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_fillOrigin = origin; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount); // limited to [0, 1]; NaN counts as 0
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool value) { m_preserveAspect = value; }

    // The rectangle drawn, in the element's own space.
    Rect DrawRect() const;
    // Appends the image's triangles in the element's own space.
    void BuildGeometry(std::vector<UiVertex>& out) const;

    void Render(UiBatch& batch, float groupAlpha, const Rect& rect) override;

private:
    Rect FitSprite(const Rect& rect) const;
    ImageFillSettings FillSettings() const;

    Ref<Texture2D> m_sprite;
    Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    ImageType m_type = ImageType::SIMPLE;
    FillMethod m_fillMethod = FillMethod::RADIAL_360;
    FillOrigin m_fillOrigin = FillOrigin::ORIGIN_0;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
    std::vector<UiVertex> m_geometry; // reused by Render
};

} // namespace Engine
