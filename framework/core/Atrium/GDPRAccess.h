#pragma once
// The data-protection consent access object. This build collects no personal data for third
// parties, so there is nothing to consent to: consent reads as not required.

namespace MWCore
{

class GDPRAccess
{
public:
    bool IsConsentRequired() const { return false; }
};

} // namespace MWCore
