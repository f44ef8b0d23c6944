/*
 * Hands each listed member to an Engine::Fields object together with a text name.
 */
#include "framework/core/PopUps/GDPRData.h"

namespace MWGDPR::GDPR
{

void GDPRData::BodyLink::Reflect(Engine::Fields& fields)
{
    // The name is a separate string, so renaming the member alone leaves it unchanged.
    fields.Field("bodyKey", bodyKey);
    fields.Field("bodyNoTrackingKey", bodyNoTrackingKey);
    fields.Field("linkKey", linkKey);
    fields.Field("link", link);
}

void GDPRData::Reflect(Engine::Fields& fields)
{
    // Runs first, so whatever the base reports comes ahead of the fields below.
    SettingsAsset::Reflect(fields);
    fields.Field("revokeConsentIosKey", revokeConsentIosKey);
    fields.Field("revokeConsentIosNoTrackingKey", revokeConsentIosNoTrackingKey);
    fields.Field("revokeConsentAndroidKey", revokeConsentAndroidKey);
    fields.Field("titleKey", titleKey);
    fields.Field("titleNoTrackingKey", titleNoTrackingKey);
    fields.Field("footerKey", footerKey);
    fields.Field("bodyLinks", bodyLinks);
    fields.Field("version", version);
    fields.Field("acceptButton", acceptButton);
    fields.Field("privacyPolicyVersion", privacyPolicyVersion);
}

} // namespace MWGDPR::GDPR
