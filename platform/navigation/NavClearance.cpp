/*
 * Sorts agent radii into classes and packs an area number and a clearance band into one byte and
 * back, reading id 0 as area 0, band 0.
 */
#include "platform/navigation/NavClearance.h"

#include <algorithm>

namespace Engine
{

NavClearance::NavClearance(std::vector<float> radii) : m_radii(std::move(radii))
{
    if (m_radii.empty())
        m_radii.push_back(0.5f);
    if (m_radii.size() > static_cast<size_t>(MAX_CLASSES))
        m_radii.resize(MAX_CLASSES);
}

int NavClearance::ClassFor(float agentRadius) const
{
    for (int i = 0; i < ClassCount(); ++i)
        if (agentRadius <= m_radii[static_cast<size_t>(i)] + RADIUS_TOLERANCE)
            return i;
    return ClassCount() - 1;
}

// With 3 classes this gives (62 - 3) / 3 = 19, whose highest id is 1 + 19 * 3 + 2 = 60.
int NavClearance::MaxArea() const
{
    // Ids 1..62 are ours (63 is Recast's generic walkable id): 1 + area * K + (K - 1) <= 62.
    return (62 - ClassCount()) / ClassCount();
}

uint8_t NavClearance::EncodeArea(int area, int band) const
{
    area = std::clamp(area, 0, MaxArea());
    band = std::clamp(band, 0, ClassCount() - 1);
    return static_cast<uint8_t>(1 + area * ClassCount() + band);
}

int NavClearance::AreaOf(uint8_t areaId) const
{
    return areaId == 0 ? 0 : (areaId - 1) / ClassCount();
}

int NavClearance::BandOf(uint8_t areaId) const
{
    return areaId == 0 ? 0 : (areaId - 1) % ClassCount();
}

uint16_t NavClearance::IncludeFlags(int agentClass) const
{
    // Class c fits in bands 0 .. (classes - 1 - c).
    int fittingBands = ClassCount() - std::clamp(agentClass, 0, ClassCount() - 1);
    // Sets one low bit per fitting band: of 3 classes, class 1 fits 2 bands and gets binary 011.
    return static_cast<uint16_t>((1u << fittingBands) - 1u);
}

} // namespace Engine
