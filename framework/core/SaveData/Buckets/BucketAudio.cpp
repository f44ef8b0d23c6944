#include "framework/core/SaveData/Buckets/BucketAudio.h"

namespace MWCore::SaveData
{
namespace
{
constexpr SaveKeyDefinition KEYS[] = {
    {BucketAudio::MUSIC_ENABLED, SaveValueKind::BOOL, false, "true"},
    {BucketAudio::SFX_ENABLED, SaveValueKind::BOOL, false, "true"},
};
} // namespace

std::span<const SaveKeyDefinition> BucketAudio::RegisteredKeys() const
{
    return KEYS;
}

} // namespace MWCore::SaveData
