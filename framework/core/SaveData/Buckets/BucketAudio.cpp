/*
 * Supplies the two switch definitions that BucketBase::AddKeys registers, both of kind BOOL with
 * the default text "true".
 */
#include "framework/core/SaveData/Buckets/BucketAudio.h"

namespace MWCore::SaveData
{
namespace
{
constexpr SaveKeyDefinition AUDIO_KEYS[] = {
    {BucketAudio::MUSIC_ENABLED, SaveValueKind::BOOL, false, "true"},
    {BucketAudio::SFX_ENABLED, SaveValueKind::BOOL, false, "true"},
};
} // namespace

std::span<const SaveKeyDefinition> BucketAudio::RegisteredKeys() const
{
    return AUDIO_KEYS;
}

} // namespace MWCore::SaveData
