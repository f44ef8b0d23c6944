#pragma once
// Agent radius classes on one navigation mesh. The mesh is eroded for the smallest radius; the
// walkable cells are then banded by how many of the wider classes still fit there, and each
// polygon carries its band in its flags. An agent's query filter admits only the bands its class
// fits in, so one mesh and one crowd serve every size (agents of all sizes avoid each other),
// while a wide enemy never plans through a gap only a soldier fits through.
//
// Recast area ids carry both the authored area and the band (the band must split regions, or a
// polygon would straddle two bands): id = 1 + area * classes + band.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine
{

class NavClearance
{
public:
    static constexpr int MAX_CLASSES = 6;

    NavClearance() : NavClearance(std::vector<float>{0.5f}) {}
    // Radii sorted ascending, without duplicates, 1 to MAX_CLASSES of them.
    explicit NavClearance(std::vector<float> radii);

    int ClassCount() const { return static_cast<int>(m_radii.size()); }
    float Radius(int agentClass) const { return m_radii[static_cast<size_t>(agentClass)]; }
    float SmallestRadius() const { return m_radii.front(); }
    float LargestRadius() const { return m_radii.back(); }

    // The narrowest class at least as wide as the radius; the widest class when none is.
    int ClassFor(float agentRadius) const;
    bool Holds(float agentRadius) const { return agentRadius <= LargestRadius() + RADIUS_TOLERANCE; }

    // The largest authored area number the encoding leaves room for.
    int MaxArea() const;
    uint8_t EncodeArea(int area, int band) const;
    int AreaOf(uint8_t areaId) const;
    int BandOf(uint8_t areaId) const;

    // A band counts the widest classes that do not fit: band 0 fits all, band k shuts out the k
    // widest classes.
    static uint16_t FlagsForBand(int band) { return static_cast<uint16_t>(1u << band); }
    uint16_t IncludeFlags(int agentClass) const;

    bool operator==(const NavClearance&) const = default;

private:
    static constexpr float RADIUS_TOLERANCE = 1e-3f;
    std::vector<float> m_radii;
};

} // namespace Engine
