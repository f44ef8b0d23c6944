#pragma once
// A TrueType font for screen text: metrics and layout for measuring (which works headless, with
// no GPU), and a glyph atlas baked on first use for drawing. Sizes are in pixels per em.
//
// Layout: text is UTF-8; '\n' starts a new line, a tab advances four spaces, other control
// characters are skipped. Lines are lineHeight apart; a text's box is as wide as its widest
// line and lines x lineHeight high. Positions are screen pixels with y up: the layout starts at
// the top-left corner of the box and the first baseline lies `ascent` below it. Characters the
// atlas lacks are drawn as U+FFFD (or '?').
//
// A font that cannot be loaded logs an error once and still measures (every character half an
// em wide), so that layout never fails; it draws nothing.

#include "platform/core/MathTypes.h"
#include "platform/render/Texture2D.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Font
{
public:
    static constexpr const char* DEFAULT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The size glyphs are rasterised at; drawn sizes scale it (with mipmaps for smaller text).
    static constexpr float ATLAS_PIXEL_SIZE = 48.0f;

    struct LineMetrics
    {
        float ascent;     // baseline to the top of the tallest glyphs
        float descent;    // baseline to the bottom of the lowest glyphs (positive)
        float lineHeight; // baseline to baseline
    };

    // A glyph's rectangle on screen and in the atlas (uv origin at the lower left).
    struct GlyphQuad
    {
        Vector2 min;
        Vector2 max;
        Vector2 uvMin;
        Vector2 uvMax;
    };

    // DejaVu Sans, loaded on first use. Process-wide.
    static Font& Default();
    // Loads a font file; a font that failed to load is returned too (see above), with `error`.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool IsLoaded() const;
    const std::string& Path() const { return m_path; }

    LineMetrics Metrics(float pixelSize) const;
    // Width and height of the text's box.
    Vector2 Measure(std::string_view utf8, float pixelSize) const;
    // Appends the quads of the text's visible glyphs, laid out from `topLeft`. Returns how many
    // were added. Bakes the atlas on first use.
    size_t LayoutGlyphs(std::string_view utf8, Vector2 topLeft, float pixelSize,
                        std::vector<GlyphQuad>& out) const;
    // The glyph atlas (ALPHA8); null for a font that did not load.
    const Texture2D* Atlas() const;

private:
    struct Impl;
    explicit Font(std::string path);

    template <class Visit> void Walk(std::string_view utf8, float pixelSize, Visit&& visit) const;
    void BakeAtlas() const;

    std::string m_path;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Engine
