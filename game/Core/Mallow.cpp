/*
 * Turns static one-line calls into calls on the core services. A forwarding method asks MallowCore
 * for its service under the operation's own name, then passes the arguments on, or falls back when
 * the service is missing: getters give a substitute value, setters do nothing. Timed calls take
 * another path: they start routines on the shared CoroutineHelper and return the handle that
 * StopInvoke takes. The advertising calls reach no service, and text formatting works on its
 * arguments alone.
 */
#include "game/Core/Mallow.h"

#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Analytics/RewardAdOfferedSchema.h"
#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/GameCoreAccess.h"
#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Haptics/HapticsAccess.h"
#include "framework/core/Utils/CoroutineHelper.h"
#include "framework/gameplay/Tweens/CoroutineUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/routines/Routine.h"

#include <cmath>
#include <limits>
#include <utility>

namespace
{
// Seconds that cannot be waited (not a number, infinite) count as none.
float Seconds(float seconds, const char* operation)
{
    if (std::isfinite(seconds))
        return seconds;
    Engine::Log::Error(std::string("Mallow.") + operation + ": the time is not a number; using 0");
    return 0.0f;
}

// With delay 1, repeatRate 2 and repetitions 3 the calls fall at about 1, 3 and 5 seconds, the
// count goes 2, 1, 0, and the routine ends at about 7, one interval after the last call. The
// action is taken by value because the routine outlives the call that starts it; a reference could
// dangle after the first wait.
Engine::Routine Repeat(Mallow::Action action, float delay, float repeatRate, int32_t repetitions)
{
    co_await Engine::WaitSeconds(delay);
    int32_t remaining = repetitions;
    while (true)
    {
        // Calling an empty std::function throws, so an empty action just lets the time pass.
        if (action)
            action();
        --remaining;
        co_await Engine::WaitSeconds(repeatRate);
        if (remaining == 0)
            co_return;
        // Without end: keep the count from running past the bottom of its range.
        if (remaining < 0)
            remaining = -1;
    }
}

// An index in [0, count) from the shared generator; count must be at least 1.
size_t RandomIndex(size_t count)
{
    // The upper bound is left out of the draw: a count of 3 gives 0, 1 or 2.
    return static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(count)));
}

// Unlike the reports of MallowCore, this error is logged at each failed call, not once per
// operation.
MWCore::Utils::CoroutineHelper* Host(const char* operation)
{
    MWCore::Utils::CoroutineHelper* host = MWCore::Utils::CoroutineHelper::Instance();
    if (!host)
        Engine::Log::Error(std::string("Mallow.") + operation +
                           ": no routine host (the world is shutting down)");
    return host;
}
} // namespace

// ---- Saved values ----------------------------------------------------------------------------

int32_t Mallow::GetInt(std::string_view bucketKey, int32_t defaultValue, std::string_view subKey)
{
    MWCore::CoreAccess* core = MallowCore::Core("GetInt");
    return core ? core->GetInt(bucketKey, defaultValue, subKey) : defaultValue;
}

void Mallow::SetInt(std::string_view bucketKey, int32_t value, std::string_view subKey)
{
    if (MWCore::CoreAccess* core = MallowCore::Core("SetInt"))
        core->SetInt(bucketKey, value, subKey);
}

int64_t Mallow::GetLong(std::string_view bucketKey, int64_t defaultValue, std::string_view subKey)
{
    MWCore::CoreAccess* core = MallowCore::Core("GetLong");
    return core ? core->GetLong(bucketKey, defaultValue, subKey) : defaultValue;
}

void Mallow::SetLong(std::string_view bucketKey, int64_t value, std::string_view subKey)
{
    if (MWCore::CoreAccess* core = MallowCore::Core("SetLong"))
        core->SetLong(bucketKey, value, subKey);
}

float Mallow::GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey)
{
    MWCore::CoreAccess* core = MallowCore::Core("GetFloat");
    return core ? core->GetFloat(bucketKey, defaultValue, subKey) : defaultValue;
}

void Mallow::SetFloat(std::string_view bucketKey, float value, std::string_view subKey)
{
    if (MWCore::CoreAccess* core = MallowCore::Core("SetFloat"))
        core->SetFloat(bucketKey, value, subKey);
}

bool Mallow::GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey)
{
    MWCore::CoreAccess* core = MallowCore::Core("GetBool");
    return core ? core->GetBool(bucketKey, defaultValue, subKey) : defaultValue;
}

void Mallow::SetBool(std::string_view bucketKey, bool value, std::string_view subKey)
{
    if (MWCore::CoreAccess* core = MallowCore::Core("SetBool"))
        core->SetBool(bucketKey, value, subKey);
}

std::optional<std::string> Mallow::GetString(std::string_view bucketKey,
                                             std::optional<std::string_view> defaultValue,
                                             std::string_view subKey)
{
    if (MWCore::CoreAccess* core = MallowCore::Core("GetString"))
        return core->GetString(bucketKey, defaultValue, subKey);
    // The default is a view of the caller's text, so it is copied into a string the result owns.
    // No default stays no value, which differs from an empty string.
    return defaultValue ? std::optional<std::string>(*defaultValue) : std::nullopt;
}

void Mallow::SetString(std::string_view bucketKey, std::optional<std::string_view> value,
                       std::string_view subKey)
{
    if (MWCore::CoreAccess* core = MallowCore::Core("SetString"))
        core->SetString(bucketKey, value, subKey);
}

int32_t Mallow::IncrementAndSetInt(std::string_view bucketKey, int32_t defaultValue, std::string_view subKey,
                                   int32_t increment)
{
    MWCore::CoreAccess* core = MallowCore::Core("IncrementAndSetInt");
    // With no core nothing is saved, yet the caller still gets a sum: default 10 and increment 5
    // return 15.
    if (!core)
        return Engine::Mathf::SaturatingAdd(defaultValue, increment);
    // The sum is formed from the saved value, or from the default when there is none. A saved
    // 2147483640 plus 10 stops at 2147483647.
    const int32_t sum =
        Engine::Mathf::SaturatingAdd(core->GetInt(bucketKey, defaultValue, subKey), increment);
    core->SetInt(bucketKey, sum, subKey);
    return sum;
}

void Mallow::Save()
{
    if (MWCore::CoreAccess* core = MallowCore::Core("Save"))
        core->SaveBucketData();
}

// ---- Sound -----------------------------------------------------------------------------------

void Mallow::PlaySFX(const MWAudio::AudioClipReference* clipRef, int32_t delaySamples, bool force,
                     bool looping, Action callback, int32_t channel, float pitch)
{
    // With no audio service the callback is dropped without running, here and in PlayMusic.
    if (MWCore::AudioAccess* audio = MallowCore::Audio("PlaySFX"))
        audio->PlaySFX(clipRef, delaySamples, force, looping, std::move(callback), channel, pitch);
}

void Mallow::PlayMusic(const MWAudio::AudioClipReference* clipRef, int32_t delaySamples, bool force,
                       bool looping, Action callback, int32_t channel, float pitch)
{
    if (MWCore::AudioAccess* audio = MallowCore::Audio("PlayMusic"))
        audio->PlayMusic(clipRef, delaySamples, force, looping, std::move(callback), channel, pitch);
}

void Mallow::StopSFX(int32_t channel)
{
    if (MWCore::AudioAccess* audio = MallowCore::Audio("StopSFX"))
        audio->Stop(channel);
}

MWAudio::AudioChannel* Mallow::GetChannel(int32_t channel)
{
    MWCore::AudioAccess* audio = MallowCore::Audio("GetChannel");
    return audio ? audio->GetChannel(channel) : nullptr;
}

void Mallow::PlayOneShotSFX(const MWAudio::AudioClipReference* clip, float volume, int32_t channel,
                            float pitch)
{
    if (MWCore::AudioAccess* audio = MallowCore::Audio("PlayOneShotSFX"))
        audio->PlayOneShotSFX(clip, volume, channel, pitch);
}

void Mallow::PlayRandomOneShotSFX(std::span<const MWAudio::AudioClipReference> clips, float volume,
                                  int32_t channel, float pitch)
{
    // The draw comes before PlayOneShotSFX asks for the service, so the generator advances even
    // when nothing can sound.
    if (!clips.empty())
        PlayOneShotSFX(&clips[RandomIndex(clips.size())], volume, channel, pitch);
}

void Mallow::PlayRandomOneShotSFX(std::span<const MWAudio::AudioClipReference> clips, float volumeMin,
                                  float volumeMax, int32_t channel, float pitchMin, float pitchMax)
{
    if (clips.empty())
        return;
    // Separate statements fix the order of the draws; as arguments of one call they would be
    // evaluated in an order C++ leaves open.
    const size_t index = RandomIndex(clips.size()); // drawn first: clip, volume, pitch
    const float volume = Engine::Random::Range(volumeMin, volumeMax);
    const float pitch = Engine::Random::Range(pitchMin, pitchMax);
    PlayOneShotSFX(&clips[index], volume, channel, pitch);
}

void Mallow::SetChannelVolume(int32_t channel, float volume)
{
    if (MWCore::AudioAccess* audio = MallowCore::Audio("SetChannelVolume"))
        audio->SetChannelVolume(channel, volume);
}

void Mallow::SetChannelVolumeInTime(int32_t channel, float volume, float time)
{
    if (MWCore::AudioAccess* audio = MallowCore::Audio("SetChannelVolumeInTime"))
        audio->SetChannelVolumeInTime(channel, volume, time);
}

// ---- Analytics -------------------------------------------------------------------------------

void Mallow::IncreaseRewardAdOfferedCount()
{
    MWCore::AnalyticsAccess* analytics = MallowCore::Analytics("IncreaseRewardAdOfferedCount");
    // The count is raised in place on the record. With no service or no record nothing is counted.
    if (auto* offered =
            analytics ? analytics->GetOrJoinEvent<MWAnalytics::Analytics::RewardAdOfferedSchema>() : nullptr)
        ++offered->OfferedCount;
}

// ---- Haptics ---------------------------------------------------------------------------------

void Mallow::TriggerHaptics(HapticType type)
{
    if (MWCore::HapticsAccess* haptics = MallowCore::Haptics("TriggerHaptics"))
        haptics->Trigger(type);
}

void Mallow::TriggerHapticsBurst(int32_t hapticBurstAmount, float timeBetweenHapticsBurst,
                                 HapticType hapticType, bool useRealTime, Action onComplete)
{
    // Unlike in the sound calls, a missing service still runs onComplete, at once and before this
    // returns, so a sequence waiting for the burst goes on.
    if (MWCore::HapticsAccess* haptics = MallowCore::Haptics("TriggerHapticsBurst"))
        haptics->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime,
                              std::move(onComplete));
    else if (onComplete)
        onComplete();
}

// ---- Core ------------------------------------------------------------------------------------

void Mallow::ShowPopUpInfo(Action closedCallback, std::string_view overrideBodyText)
{
    if (MWCore::CoreAccess* core = MallowCore::Core("ShowPopUpInfo"))
        core->ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}

bool Mallow::CheckCanPlay(const Action& closeCallback)
{
    MWCore::CoreAccess* core = MallowCore::Core("CheckCanPlay");
    // A missing core answers true, so it does not keep the player from playing; closeCallback is
    // not run then.
    return core ? core->CheckForConnectionToPlay(closeCallback) : true;
}

bool Mallow::IsInAirplaneMode()
{
    MWCore::CoreAccess* core = MallowCore::Core("IsInAirplaneMode");
    return core && core->IsAirplaneMode();
}

void Mallow::RecordNewPlay()
{
    MWCore::CoreAccess* core = MallowCore::Core("RecordNewPlay");
    // Core() has already reported a missing core, so the second report is made only when the core
    // exists but gives no statistics.
    if (MWCore::Stats::UseStatsManager* stats = core ? core->GetUseStats() : nullptr)
        stats->RecordANewPlay();
    else if (core)
        MallowCore::ReportMissing("RecordNewPlay", "use-statistics");
}

// ---- Progress --------------------------------------------------------------------------------

void Mallow::StartStage(int32_t)
{
    // The caller's number is ignored and -1 goes down in its place, whereas FailStage and
    // CompleteStage pass their stageNumber on.
    if (MWCore::ProgressManagerAccess* progress = MallowCore::Progress("StartStage"))
        progress->StartStage(-1);
}

void Mallow::FailStage(int32_t score, int32_t stageNumber)
{
    if (MWCore::ProgressManagerAccess* progress = MallowCore::Progress("FailStage"))
        progress->FailStage(score, stageNumber);
}

void Mallow::CompleteStage(int32_t levelSize, int32_t score, int32_t stageNumber)
{
    if (MWCore::ProgressManagerAccess* progress = MallowCore::Progress("CompleteStage"))
        progress->CompleteStage(levelSize, score, stageNumber);
}

int32_t Mallow::CurrentLevel()
{
    MWCore::ProgressManagerAccess* progress = MallowCore::Progress("CurrentLevel");
    return progress ? progress->GetCurrentLevel() : 0;
}

int32_t Mallow::CurrentStage()
{
    MWCore::ProgressManagerAccess* progress = MallowCore::Progress("CurrentStage");
    return progress ? progress->GetCurrentStage() : 0;
}

// ---- Timed calls -----------------------------------------------------------------------------

Engine::RoutineHandle Mallow::Invoke(Action action, float delay)
{
    MWCore::Utils::CoroutineHelper* host = Host("Invoke");
    // An empty handle means that nothing was scheduled; the action is then destroyed without
    // running.
    if (!host)
        return {};
    return host->Run(MWGameplay::CoroutineUtils::Delay(Seconds(delay, "Invoke"), std::move(action)));
}

Engine::RoutineHandle Mallow::InvokeRepeating(Action action, float delay, float repeatRate,
                                              int32_t repetitions)
{
    MWCore::Utils::CoroutineHelper* host = Host("InvokeRepeating");
    if (!host)
        return {};
    return host->Run(Repeat(std::move(action), Seconds(delay, "InvokeRepeating"),
                            Seconds(repeatRate, "InvokeRepeating"), repetitions));
}

void Mallow::StopInvoke(Engine::RoutineHandle handle)
{
    // Exist() is asked before Instance(), so a stop during shutdown passes quietly.
    if (MWCore::Utils::CoroutineHelper::Exist())
        MWCore::Utils::CoroutineHelper::Instance()->Stop(handle);
}

// ---- Advertising -----------------------------------------------------------------------------

void Mallow::ShowRewardAd(std::string_view, const Action& success, const Action&)
{
    // The success action runs inside this call, so whatever it relies on must be set up
    // beforehand. The location and the fail action are unnamed because neither is used.
    if (success)
        success();
}

void Mallow::ShowInterstitialAd(std::string_view, const Action& finished)
{
    if (finished)
        finished();
}

void Mallow::EnableBannerAds(bool) {}

void Mallow::ShowRateUs() {}

// ---- Text ------------------------------------------------------------------------------------

std::string Mallow::GetLocalisedText(std::string_view key)
{
    return std::string(key);
}

// Walks the key once, trying at each position a doubled brace, then a placeholder, then a plain
// character. With the single argument Ann, "Hi {0}" gives "Hi Ann" and "{5}" stays as it is.
// Inserted text is not scanned again, so braces inside an argument come out unchanged.
std::string Mallow::GetLocalisedText(std::string_view key, std::span<const std::string> formatting)
{
    std::string text;
    text.reserve(key.size());
    size_t i = 0;
    while (i < key.size())
    {
        const char c = key[i];
        // Doubled braces are tested first, so "{{0}}" gives "{0}" and not the argument: the first
        // pair yields one brace, the 0 is copied, and the last pair yields the other.
        if ((c == '{' || c == '}') && i + 1 < key.size() && key[i + 1] == c)
        {
            text += c;
            i += 2;
            continue;
        }
        if (c == '{')
        {
            // With no closing brace, inside stays empty and fails the check below, so the jump
            // past close is made only from a real position.
            const size_t close = key.find('}', i + 1);
            const std::string_view inside =
                close == std::string_view::npos ? std::string_view() : key.substr(i + 1, close - i - 1);
            size_t index = 0;
            // At most nine digits keep index at 999999999 or less, so it cannot overflow. Digits
            // build up from the left: "12" goes 1, then 1 * 10 + 2 = 12.
            bool valid = !inside.empty() && inside.size() <= 9;
            for (char digit : inside)
                if (digit >= '0' && digit <= '9')
                    index = index * 10 + static_cast<size_t>(digit - '0');
                else
                    valid = false;
            if (valid && index < formatting.size())
            {
                text += formatting[index];
                i = close + 1;
                continue;
            }
        }
        // A rejected placeholder gives up only its opening brace, and the scan goes on with the
        // next character. In "{x{0}" the "{x" is copied and the "{0}" after it is still replaced.
        text += c;
        ++i;
    }
    return text;
}
