#pragma once
// The cross-promotion access object. This build promotes no other game: there is never a
// promotion to show.

namespace MWCore
{

class CrossPromotionAccess
{
public:
    bool HasPromotion() const { return false; }
};

} // namespace MWCore
