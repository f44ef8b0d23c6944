#pragma once
// The game's one-line conveniences over the core services: saved values, sounds, haptics,
// timed calls, stage progress, and the inert advertising. Every call goes through Atrium; made
// before the core's start-up (or after shutdown) it logs an error, once per operation, and
// gives the default (getters) or does nothing.

#include "framework/core/Audio/AudioClipReference.h"
#include "framework/core/Audio/AudioManager.h"
#include "framework/core/Haptics/HapticsManager.h"
#include "platform/routines/RoutineHandle.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Mallow
{
public:
    using Action = std::function<void()>;
    using HapticType = MWHaptics::Haptics::HapticsManager::HapticType;

    Mallow() = delete;

    // ---- Saved values ------------------------------------------------------------------------
    static int32_t GetInt(std::string_view bucketKey, int32_t defaultValue, std::string_view subKey = {});
    static void SetInt(std::string_view bucketKey, int32_t value, std::string_view subKey = {});
    static int64_t GetLong(std::string_view bucketKey, int64_t defaultValue, std::string_view subKey = {});
    static void SetLong(std::string_view bucketKey, int64_t value, std::string_view subKey = {});
    static float GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey = {});
    static void SetFloat(std::string_view bucketKey, float value, std::string_view subKey = {});
    static bool GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey = {});
    static void SetBool(std::string_view bucketKey, bool value, std::string_view subKey = {});
    static std::optional<std::string> GetString(std::string_view bucketKey,
                                                std::optional<std::string_view> defaultValue,
                                                std::string_view subKey = {});
    static void SetString(std::string_view bucketKey, std::optional<std::string_view> value,
                          std::string_view subKey = {});
    template <typename T>
    static std::vector<T> GetList(std::string_view bucketKey, std::string_view subKey = {});
    template <typename T>
    static void SetList(std::string_view bucketKey, const std::vector<T>& value,
                        std::string_view subKey = {});
    template <typename K, typename V>
    static std::map<K, V> GetDictionary(std::string_view bucketKey, std::string_view subKey = {});
    template <typename Map>
    static void SetDictionary(std::string_view bucketKey, const Map& value, std::string_view subKey = {});
    // Reads the int (defaultValue when absent), adds increment, writes the sum back and returns
    // it. The sum stops at the ends of the 32-bit range instead of wrapping.
    static int32_t IncrementAndSetInt(std::string_view bucketKey, int32_t defaultValue,
                                      std::string_view subKey, int32_t increment);
    // Writes every changed bucket to disk now.
    static void Save();

    // ---- Sound (delays count samples at 44.1 kHz: 44100 is one second) -----------------------
    static constexpr int32_t CHANNEL_SFX = MWAudio::AudioManager::CHANNEL_SFX;
    static constexpr int32_t CHANNEL_MUSIC = MWAudio::AudioManager::CHANNEL_MUSIC;

    static void PlaySFX(const MWAudio::AudioClipReference* clipRef, int32_t delaySamples = 0,
                        bool force = true, bool looping = false, Action callback = {},
                        int32_t channel = CHANNEL_SFX, float pitch = 1.0f);
    static void PlayMusic(const MWAudio::AudioClipReference* clipRef, int32_t delaySamples = 0,
                          bool force = true, bool looping = false, Action callback = {},
                          int32_t channel = CHANNEL_MUSIC, float pitch = 1.0f);
    static void StopSFX(int32_t channel);
    static MWAudio::AudioChannel* GetChannel(int32_t channel);
    static void PlayOneShotSFX(const MWAudio::AudioClipReference* clip, float volume = 1.0f,
                               int32_t channel = CHANNEL_SFX, float pitch = 1.0f);
    // One clip picked uniformly from the list, as a one-shot; nothing for an empty list.
    static void PlayRandomOneShotSFX(std::span<const MWAudio::AudioClipReference> clips, float volume = 1.0f,
                                     int32_t channel = CHANNEL_SFX, float pitch = 1.0f);
    // The clip, then a volume in [volumeMin, volumeMax], then a pitch in [pitchMin, pitchMax],
    // each drawn uniformly in that order.
    static void PlayRandomOneShotSFX(std::span<const MWAudio::AudioClipReference> clips, float volumeMin,
                                     float volumeMax, int32_t channel, float pitchMin, float pitchMax);
    static void SetChannelVolume(int32_t channel, float volume);
    static void SetChannelVolumeInTime(int32_t channel, float volume, float time);

    // ---- Analytics ---------------------------------------------------------------------------
    // One more reward advertisement offered, on the open "ad_reward_offered" record.
    static void IncreaseRewardAdOfferedCount();

    // ---- Haptics -----------------------------------------------------------------------------
    static void TriggerHaptics(HapticType type);
    static void TriggerHapticsBurst(int32_t hapticBurstAmount, float timeBetweenHapticsBurst,
                                    HapticType hapticType, bool useRealTime, Action onComplete = {});

    // ---- Core --------------------------------------------------------------------------------
    static void ShowPopUpInfo(Action closedCallback = {}, std::string_view overrideBodyText = {});
    static bool CheckCanPlay(const Action& closeCallback = {});
    static bool IsInAirplaneMode();
    // One more play in the use statistics (and the core's new-play event).
    static void RecordNewPlay();

    // ---- Progress ----------------------------------------------------------------------------
    // Reports the saved current stage, whatever stageNumber is.
    static void StartStage(int32_t stageNumber);
    static void FailStage(int32_t score, int32_t stageNumber);
    static void CompleteStage(int32_t levelSize, int32_t score, int32_t stageNumber);
    static int32_t CurrentLevel();
    static int32_t CurrentStage();

    // ---- Timed calls (on the shared routine host) --------------------------------------------
    // action runs once after delay seconds of game time.
    static Engine::RoutineHandle Invoke(Action action, float delay);
    // action runs after delay seconds, then every repeatRate seconds: repetitions times, or
    // without end when repetitions is 0 or less (until the routine is stopped).
    static Engine::RoutineHandle InvokeRepeating(Action action, float delay, float repeatRate,
                                                 int32_t repetitions);
    static void StopInvoke(Engine::RoutineHandle handle);

    // ---- Advertising (inert: no advertisement is ever shown) ---------------------------------
    // success runs before this returns; fail never does.
    static void ShowRewardAd(std::string_view location, const Action& success, const Action& fail = {});
    static void ShowInterstitialAd(std::string_view location, const Action& finished);
    static void EnableBannerAds(bool enabled);
    static void ShowRateUs();

    // ---- Text --------------------------------------------------------------------------------
    // There is no localisation table: the key is the text.
    static std::string GetLocalisedText(std::string_view key);
    // The key as a composite format: "{0}" is replaced by the first argument, and so on; "{{"
    // and "}}" are single braces. A placeholder that is malformed or names a missing argument is
    // kept as it stands.
    static std::string GetLocalisedText(std::string_view key, std::span<const std::string> formatting);
    static std::string GetLocalisedText(std::string_view key, std::initializer_list<std::string> formatting)
    {
        return GetLocalisedText(key, std::span<const std::string>(formatting.begin(), formatting.size()));
    }
};

#include "game/Core/MallowCore.h"

template <typename T> std::vector<T> Mallow::GetList(std::string_view bucketKey, std::string_view subKey)
{
    MWCore::CoreAccess* core = MallowCore::Core("GetList");
    return core ? core->GetList<T>(bucketKey, subKey) : std::vector<T>();
}

template <typename T>
void Mallow::SetList(std::string_view bucketKey, const std::vector<T>& value, std::string_view subKey)
{
    if (MWCore::CoreAccess* core = MallowCore::Core("SetList"))
        core->SetList(bucketKey, value, subKey);
}

template <typename K, typename V>
std::map<K, V> Mallow::GetDictionary(std::string_view bucketKey, std::string_view subKey)
{
    MWCore::CoreAccess* core = MallowCore::Core("GetDictionary");
    return core ? core->GetDictionary<K, V>(bucketKey, subKey) : std::map<K, V>();
}

template <typename Map>
void Mallow::SetDictionary(std::string_view bucketKey, const Map& value, std::string_view subKey)
{
    if (MWCore::CoreAccess* core = MallowCore::Core("SetDictionary"))
        core->SetDictionary(bucketKey, value, subKey);
}
