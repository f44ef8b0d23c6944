#pragma once
// The consent service's project hooks: the keys asset and the pop-up template to ask with.

namespace MWGDPR::UI
{
class PopUpGDPR;
}

namespace MWGDPR::GDPR
{

class GDPRData;

class GDPRManager
{
public:
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        virtual GDPRData* GetGDPRData() = 0;
        virtual UI::PopUpGDPR* GetGDPRPopUpPrefab() = 0;
    };
};

} // namespace MWGDPR::GDPR
