#pragma once
// The rating access object. This build has no store page to rate on: the rating prompt is
// never shown, and each request is only counted.

#include <cstdint>

namespace MWCore
{

class RatingAccess
{
public:
    void TryShowRatingPopUp() { ++m_requests; }
    int32_t Requests() const { return m_requests; }

private:
    int32_t m_requests = 0;
};

} // namespace MWCore
