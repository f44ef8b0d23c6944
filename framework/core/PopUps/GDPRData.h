/*
 * Declares a settings asset made of text keys, version strings and a list of links, each link a
 * small reflected record of its own. Both levels expose their members through Reflect.
 */
#pragma once
// The consent pop-up's localisation keys and links, authored as a settings asset.

#include "platform/assets/SettingsAsset.h"
#include "platform/scene/Fields.h"

#include <string>
#include <vector>

namespace MWGDPR::GDPR
{

class GDPRData : public Engine::SettingsAsset
{
public:
    struct BodyLink
    {
        std::string bodyKey;
        // The NoTracking keys start with a value while the plain keys start empty, so a newly
        // added link already names this one.
        std::string bodyNoTrackingKey = "GDPR.BodyNoTracking";
        std::string linkKey;
        std::string link;

        void Reflect(Engine::Fields& fields);
    };

    void Reflect(Engine::Fields& fields) override;

    std::string revokeConsentIosKey;
    std::string revokeConsentIosNoTrackingKey = "GDPR.IosRevokeConsentNoTracking";
    std::string revokeConsentAndroidKey;
    std::string titleKey;
    std::string titleNoTrackingKey = "GDPR.TitleNoTracking";
    std::string footerKey;
    std::vector<BodyLink> bodyLinks;
    std::string version;
    std::string acceptButton;
    std::string privacyPolicyVersion;
};

} // namespace MWGDPR::GDPR
