/*
 * Loads a TrueType font, measures UTF-8 text and lays it out as textured quads. Measuring uses the
 * font's own metrics, or fixed fallbacks when it did not load, while layout also needs a glyph
 * atlas that is baked the first time it is asked for. Both go through the same walk over the text,
 * so line breaks, tabs and kerning agree between them. Font measures are held in em and multiplied
 * by the pixel size on use.
 */
#include "platform/render/Font.h"

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace Engine
{

namespace
{
struct CodeRange
{
    char32_t first;
    char32_t last; // inclusive
};

// What the atlas holds: Latin with its extensions, Greek, Cyrillic, common punctuation and
// symbols, and the replacement character.
constexpr std::array<CodeRange, 8> ATLAS_RANGES = {{
    {0x20, 0x7E},
    {0xA0, 0x17F},
    {0x391, 0x3C9},
    {0x400, 0x45F},
    {0x2010, 0x2027},
    {0x20AC, 0x20AC},
    {0x2122, 0x2122},
    {0xFFFD, 0xFFFD},
}};

// With these fallbacks, text at 20 pixels advances 10 pixels per character and has lines of (0.9 +
// 0.25) * 20 = 23 pixels.
constexpr float FALLBACK_ADVANCE = 0.5f; // em, for a font that did not load
constexpr float FALLBACK_ASCENT = 0.9f;
constexpr float FALLBACK_DESCENT = 0.25f;
// A tab moves the pen by this many space widths from where it is; it does not align to tab stops.
constexpr int TAB_SPACES = 4;
} // namespace

struct Font::Impl
{
    // Must stay unchanged for as long as info is used, because stb_truetype keeps a pointer into
    // these bytes instead of a copy.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool loaded = false;
    float unitsToEm = 0.0f; // scale from font units to one pixel per em
    float ascent = FALLBACK_ASCENT;
    float descent = FALLBACK_DESCENT;
    float lineGap = 0.0f;

    // Means that a bake was attempted, not that it succeeded; atlas stays null after a failure.
    mutable bool baked = false;
    mutable std::vector<stbtt_packedchar> packed; // all ranges, one after another
    mutable std::unique_ptr<Texture2D> atlas;

    // Index into `packed`, or -1.
    int PackedIndex(char32_t codepoint) const
    {
        // Adds up the lengths of the ranges before the matching one. The first holds 95 glyphs, so
        // 'A' (0x41) is index 33 and U+00E9 is 95 + 73 = 168. BakeAtlas has to fill `packed` in
        // the same table order.
        int offset = 0;
        for (const CodeRange& range : ATLAS_RANGES)
        {
            if (codepoint >= range.first && codepoint <= range.last)
                return offset + static_cast<int>(codepoint - range.first);
            offset += static_cast<int>(range.last - range.first + 1);
        }
        return -1;
    }

    float AdvanceEm(char32_t codepoint, char32_t next) const
    {
        if (!loaded)
            return FALLBACK_ADVANCE;
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(codepoint), &advance, &bearing);
        // A next of 0 means there is no neighbour to kern with.
        int kern =
            next ? stbtt_GetCodepointKernAdvance(&info, static_cast<int>(codepoint), static_cast<int>(next))
                 : 0;
        // Both numbers are in font units: at 2048 units per em, an advance of 1024 is 0.5 em, or
        // 16 pixels at size 32.
        return static_cast<float>(advance + kern) * unitsToEm;
    }
};

Font::Font(std::string path) : m_path(std::move(path)), m_impl(std::make_unique<Impl>()) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which only this source
// has.
Font::~Font() = default;

// Loads on first use and keeps the font until the program ends. The dereference holds even when
// loading failed, since Load then still returns a font, one that measures with the fallbacks.
Font& Font::Default()
{
    static std::unique_ptr<Font> s_font = []
    {
        std::string error;
        std::unique_ptr<Font> font = Load(DEFAULT_PATH, error);
        if (!error.empty())
            Log::Error(error +
                       " (install fonts-dejavu-core); text is measured with a fallback and not drawn");
        return font;
    }();
    return *s_font;
}

// Never returns null; failure shows in error and IsLoaded. On success error is left untouched, so
// pass an empty string if you test it afterwards, as Default does.
std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error)
{
    std::unique_ptr<Font> font(new Font(path));
    Impl& impl = *font->m_impl;
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "Font: cannot open '" + path + "'";
        return font;
    }
    impl.data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(impl.data.data(), 0);
    if (impl.data.empty() || offset < 0 || !stbtt_InitFont(&impl.info, impl.data.data(), offset))
    {
        error = "Font: '" + path + "' is not a TrueType font";
        impl.data.clear();
        return font;
    }
    impl.loaded = true;
    impl.unitsToEm = stbtt_ScaleForMappingEmToPixels(&impl.info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &gap);
    impl.ascent = static_cast<float>(ascent) * impl.unitsToEm;
    // TrueType descent is normally negative, below the baseline. It is stored as a positive
    // distance so that Metrics can add it to the ascent.
    impl.descent = static_cast<float>(-descent) * impl.unitsToEm;
    impl.lineGap = static_cast<float>(gap) * impl.unitsToEm;
    return font;
}

bool Font::IsLoaded() const
{
    return m_impl->loaded;
}

Font::LineMetrics Font::Metrics(float pixelSize) const
{
    const float size = std::max(pixelSize, 0.0f);
    return LineMetrics{m_impl->ascent * size, m_impl->descent * size,
                       (m_impl->ascent + m_impl->descent + m_impl->lineGap) * size};
}

// Calls visit(codepoint, penX, line) for each drawable character, pen positions in pixels from
// the left edge, lines counted from 0; returns the widest line through `width`.
template <class Visit> void Font::Walk(std::string_view utf8, float pixelSize, Visit&& visit) const
{
    const float size = std::max(pixelSize, 0.0f);
    float penX = 0.0f;
    int line = 0;
    size_t index = 0;
    // Decodes one character ahead so that each advance can include kerning with the next. A
    // decoded zero ends the walk, even in the middle of the text.
    char32_t current = index < utf8.size() ? Utf8::Next(utf8, index) : 0;
    while (current)
    {
        const char32_t next = index < utf8.size() ? Utf8::Next(utf8, index) : 0;
        if (current == '\n')
        {
            penX = 0.0f;
            ++line;
        }
        else if (current == '\t')
            penX += m_impl->AdvanceEm(' ', 0) * size * TAB_SPACES;
        else if (current >= 0x20)
        {
            // Visited before the pen moves, so penX is the glyph's own starting position.
            visit(current, penX, line);
            // Control characters are not passed as kerning partners, so the last letter before a
            // newline or tab keeps its plain advance.
            penX += m_impl->AdvanceEm(current, next >= 0x20 ? next : 0) * size;
        }
        visit(0, penX, line); // reports the pen after every character, for the width
        current = next;
    }
}

// Empty text has no height, but other text has at least one line. A trailing newline counts as a
// further line, because Walk reports the pen after it too: "ab\n" at 20 pixels with the fallback
// metrics is 20 wide and two lines, 46, high.
Vector2 Font::Measure(std::string_view utf8, float pixelSize) const
{
    if (utf8.empty())
        return Vector2(0.0f);
    float width = 0.0f;
    int lines = 1;
    Walk(utf8, pixelSize,
         [&](char32_t, float penX, int line)
         {
             width = std::max(width, penX);
             lines = std::max(lines, line + 1);
         });
    return Vector2(width, static_cast<float>(lines) * Metrics(pixelSize).lineHeight);
}

size_t Font::LayoutGlyphs(std::string_view utf8, Vector2 topLeft, float pixelSize,
                          std::vector<GlyphQuad>& out) const
{
    const Texture2D* atlas = Atlas();
    if (!atlas || utf8.empty())
        return 0;
    const LineMetrics metrics = Metrics(pixelSize);
    // Packed glyph offsets are in pixels at the baked size, so they are scaled to the requested
    // one: drawing at half of ATLAS_PIXEL_SIZE halves them.
    const float scale = std::max(pixelSize, 0.0f) / ATLAS_PIXEL_SIZE;
    const float width = static_cast<float>(atlas->Width());
    const float height = static_cast<float>(atlas->Height());
    // '?' lies in the first range, at index 31, so the fallback is never -1 and can index `packed`
    // directly. The replacement character wins when it is in the table, since its range comes
    // later.
    const int fallback = std::max(m_impl->PackedIndex(Utf8::REPLACEMENT), m_impl->PackedIndex('?'));
    const size_t before = out.size();
    Walk(utf8, pixelSize,
         [&](char32_t codepoint, float penX, int line)
         {
             // Skips the calls with codepoint 0, which only report the pen, and spaces, which need
             // no quad.
             if (!codepoint || codepoint == ' ')
                 return;
             int index = m_impl->PackedIndex(codepoint);
             if (index < 0)
                 index = fallback;
             const stbtt_packedchar& glyph = m_impl->packed[static_cast<size_t>(index)];
             if (glyph.x1 <= glyph.x0 || glyph.y1 <= glyph.y0)
                 return; // nothing to draw
             // Y grows upwards here, so the first baseline lies one ascent below the top and each
             // further line one lineHeight lower.
             const float baseline =
                 topLeft.y - metrics.ascent - static_cast<float>(line) * metrics.lineHeight;
             const float x = topLeft.x + penX;
             GlyphQuad quad;
             // stb measures yoff downwards from the baseline, so it is subtracted, and yoff2, the
             // glyph's lower edge, gives the quad's minimum y.
             quad.min = Vector2(x + glyph.xoff * scale, baseline - glyph.yoff2 * scale);
             quad.max = Vector2(x + glyph.xoff2 * scale, baseline - glyph.yoff * scale);
             // The atlas's rows are stored bottom to top.
             quad.uvMin = Vector2(glyph.x0 / width, 1.0f - glyph.y1 / height);
             quad.uvMax = Vector2(glyph.x1 / width, 1.0f - glyph.y0 / height);
             out.push_back(quad);
         });
    return out.size() - before;
}

// Null when the font did not load or no atlas could be made; LayoutGlyphs then adds nothing and
// returns 0.
const Texture2D* Font::Atlas() const
{
    if (!m_impl->loaded)
        return nullptr;
    if (!m_impl->baked)
        BakeAtlas();
    return m_impl->atlas.get();
}

void Font::BakeAtlas() const
{
    Impl& impl = *m_impl;
    // Set before the work starts, so a failed bake is not repeated on every later call to Atlas.
    impl.baked = true;
    size_t glyphs = 0;
    for (const CodeRange& range : ATLAS_RANGES)
        glyphs += range.last - range.first + 1;
    impl.packed.assign(glyphs, stbtt_packedchar{});

    std::array<stbtt_pack_range, ATLAS_RANGES.size()> ranges{};
    // Tries the smaller sheet first. When not every glyph fits in it, the packing starts over with
    // blank pixels on the larger one.
    for (int side : {1024, 2048})
    {
        std::vector<unsigned char> pixels(static_cast<size_t>(side) * side, 0);
        stbtt_pack_context context;
        // Stride 0 means tightly packed rows, which the flip below relies on. The padding of 1
        // keeps a pixel between glyphs so that filtering does not pick up a neighbour.
        if (!stbtt_PackBegin(&context, pixels.data(), side, side, 0, 1, nullptr))
            break;
        size_t offset = 0;
        for (size_t i = 0; i < ATLAS_RANGES.size(); ++i)
        {
            ranges[i] = stbtt_pack_range{};
            // A plain positive size would scale by ascent to descent instead of by em, and the
            // glyphs would no longer match the advances from unitsToEm.
            ranges[i].font_size = STBTT_POINT_SIZE(ATLAS_PIXEL_SIZE); // pixels per em
            ranges[i].first_unicode_codepoint_in_range = static_cast<int>(ATLAS_RANGES[i].first);
            ranges[i].num_chars = static_cast<int>(ATLAS_RANGES[i].last - ATLAS_RANGES[i].first + 1);
            // stb writes straight into `packed`, so the vector must not be resized while packing
            // runs.
            ranges[i].chardata_for_range = impl.packed.data() + offset;
            offset += static_cast<size_t>(ranges[i].num_chars);
        }
        const int packed = stbtt_PackFontRanges(&context, impl.data.data(), 0, ranges.data(),
                                                static_cast<int>(ranges.size()));
        stbtt_PackEnd(&context);
        if (!packed && side < 2048)
            continue;
        // Textures run bottom to top.
        std::vector<uint8_t> flipped(pixels.size());
        // Row 0 of the copy takes the last packed row and the last row takes row 0, which is why
        // LayoutGlyphs computes v as 1 minus the packed position.
        for (int y = 0; y < side; ++y)
            std::copy_n(pixels.data() + static_cast<size_t>(side - 1 - y) * side, side,
                        flipped.data() + static_cast<size_t>(y) * side);
        impl.atlas = std::make_unique<Texture2D>("FontAtlas", side, side, TextureFormat::ALPHA8);
        impl.atlas->SetPixels(std::move(flipped));
        impl.atlas->SetUseMipmaps(true);
        return;
    }
    Log::Error("Font: the glyphs of '" + m_path + "' do not fit in a 2048x2048 atlas");
}

} // namespace Engine
