/*
 * Plays keyframed tracks by gathering values in slots, one per object path and property, which
 * states and layers share. Binding comes first and in order: Clear, BindState for each state, then
 * BindTargets to find the objects. At each step Apply lets the layers mix their curves into the
 * slots, later layers over earlier ones, and then writes the results to the objects. During a
 * fade, the source and target values of a slot are joined into one before they are mixed.
 */
#include "platform/animation/AnimatorTrackPlayer.h"

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine
{

void AnimatorTrackPlayer::Clear()
{
    m_slots.clear();
    m_slotIndex.clear();
    m_seenFades.clear();
    m_root.Reset();
    m_boundStates = 0;
}

void AnimatorTrackPlayer::BindState(const AnimatorState& state, const std::string& where,
                                    AnimatorRuntimeState& runtime)
{
    // A number unique to this state since Clear. A slot already carrying it was claimed by an
    // earlier track of the same state, which is how duplicates are found.
    const uint32_t stateNumber = m_boundStates++;
    float longest = 0.0f;
    runtime.curves.reserve(state.tracks.size());
    for (size_t t = 0; t < state.tracks.size(); ++t)
    {
        const AnimationTrack& track = state.tracks[t];
        const std::string use = where + ", track " + std::to_string(t) + " (" +
                                AnimatedPropertyName(track.property) + " of '" + track.path + "')";
        if (const std::string fault = TrackCurve::Check(track.keys); !fault.empty())
        {
            Log::Error(use + ": " + fault + "; the track is ignored");
            // A rejected track has not claimed its slot, so a later valid track for the same
            // property in this state can still be used.
            continue;
        }
        const uint32_t slot = SlotFor(track, use);
        if (m_slots[slot].boundState == stateNumber)
        {
            Log::Error(use + ": the state animates that property twice; the first track is used");
            continue;
        }
        m_slots[slot].boundState = stateNumber;
        TrackCurve curve(track.keys, track.property == AnimatedProperty::ACTIVE);
        longest = std::max(longest, curve.Duration());
        runtime.curves.push_back(AnimatorRuntimeCurve{slot, std::move(curve)});
    }
    // An authored length leaves runtime.length as the caller set it. If the state has tracks but
    // none was accepted, the length becomes 0, not 1.
    if (state.clipLength == AnimatorState::LENGTH_FROM_TRACKS)
        runtime.length = state.tracks.empty() ? 1.0f : longest;
}

uint32_t AnimatorTrackPlayer::SlotFor(const AnimationTrack& track, const std::string& use)
{
    std::string key = track.path;
    // The null character separates path and property number. Without it, path "A1" with property 2
    // and path "A" with property 12 would both give "A12" and share a slot.
    key.append(1, '\0').append(std::to_string(static_cast<int32_t>(track.property)));
    const auto [found, added] =
        m_slotIndex.try_emplace(std::move(key), static_cast<uint32_t>(m_slots.size()));
    if (added)
        m_slots.push_back(Slot{AnimatedTarget(track.path, track.property), use});
    return found->second;
}

void AnimatorTrackPlayer::BindTargets(Transform* root, const std::string& animator, size_t layerCount)
{
    // From here on SlotFor no longer knows the existing slots, so states must be bound before this
    // call.
    m_slotIndex.clear();
    m_root = root;
    // A new layer's FadeCount is 0 and its first fade makes it 1, so that fade is recognised as
    // new.
    m_seenFades.assign(layerCount, 0);
    if (!root)
        return;
    // Paths without an object are collected into a single warning, while unsupported properties
    // are logged slot by slot.
    std::string missing;
    for (Slot& slot : m_slots)
    {
        const AnimatedTarget::Status status = slot.target.Resolve(*root);
        if (status == AnimatedTarget::Status::UNSUPPORTED)
            Log::Error(slot.firstUse +
                       ": the object at that path cannot take the property; the track does nothing");
        else if (status == AnimatedTarget::Status::MISSING_PATH)
            missing += (missing.empty() ? "" : "; ") + slot.firstUse;
    }
    if (!missing.empty() && !m_warnedMissing)
    {
        m_warnedMissing = true;
        Log::Warning(animator + ": no object at the path of " + missing +
                     "; nothing moves there until such an object appears");
    }
}

void AnimatorTrackPlayer::Apply(const std::vector<AnimatorLayerPlayback>& layers)
{
    Transform* root = m_root.Get();
    if (!root || m_slots.empty())
        return;
    // Raised before the layers run, so the first Apply uses 1 and differs from a new slot's frame
    // of 0. Touch depends on that to read the property the first time.
    ++m_frame;
    for (size_t l = 0; l < layers.size() && l < m_seenFades.size(); ++l)
        ApplyLayer(layers[l], l, *root);
    // Writing waits until the layers are done, so the object gets just the final mix and Read
    // still sees its value from before this step.
    for (Slot& slot : m_slots)
        if (slot.frame == m_frame && slot.ready && slot.mixed)
            slot.target.Write(slot.value);
}

void AnimatorTrackPlayer::ApplyLayer(const AnimatorLayerPlayback& layer, size_t index, Transform& root)
{
    const int32_t current = layer.CurrentState();
    // The base layer counts in full whatever its weight, as for the procedural pose.
    const float weight = index == 0 ? 1.0f : layer.Weight();
    // A layer skipped here does not update m_seenFades, so a fade that began at weight 0 counts as
    // new once the layer gains weight.
    if (current < 0 || weight <= 0.0f)
        return;
    if (layer.InTransition())
    {
        ApplyFade(layer, index, weight, root);
        return;
    }
    const AnimatorRuntimeState& state = layer.States()[current];
    const float seconds = StateSeconds(state, layer.CurrentTime());
    for (const AnimatorRuntimeCurve& curve : state.curves)
    {
        Slot& slot = m_slots[curve.target];
        if (Touch(slot, root))
            Mix(slot, curve.curve.Evaluate(seconds), weight);
    }
}

// Works in two passes: the first stores both states' values in the slots, the second blends them.
// A slot's two values must both be known before it can be mixed.
void AnimatorTrackPlayer::ApplyFade(const AnimatorLayerPlayback& layer, size_t index, float weight,
                                    Transform& root)
{
    const AnimatorRuntimeState& source = layer.States()[layer.CurrentState()];
    const AnimatorRuntimeState& target = layer.States()[layer.NextState()];
    const bool newFade = m_seenFades[index] != layer.FadeCount();
    m_seenFades[index] = layer.FadeCount();

    const float sourceSeconds = StateSeconds(source, layer.CurrentTime());
    for (const AnimatorRuntimeCurve& curve : source.curves)
    {
        Slot& slot = m_slots[curve.target];
        slot.from = curve.curve.Evaluate(sourceSeconds);
        slot.hasFrom = true;
    }
    const float targetSeconds = StateSeconds(target, layer.NextTime());
    for (const AnimatorRuntimeCurve& curve : target.curves)
    {
        Slot& slot = m_slots[curve.target];
        slot.to = curve.curve.Evaluate(targetSeconds);
        slot.hasTo = true;
    }

    const float progress = layer.TransitionProgress();
    const auto blend = [&](const AnimatorRuntimeCurve& curve)
    {
        Slot& slot = m_slots[curve.target];
        if (!slot.hasFrom && !slot.hasTo)
            return; // both states animate it: done with the source's curve
        const bool ready = Touch(slot, root);
        // Reads the object itself, not slot.value, which earlier layers may already have changed
        // in this step.
        if (ready && newFade)
            slot.target.Read(slot.fadeStart);
        // A side without a track uses the value from the fade's start. If only the target animates
        // the property, towards 10 from a start of 4, progress 0.25 gives 5.5.
        const float from = slot.hasFrom ? slot.from : slot.fadeStart;
        const float to = slot.hasTo ? slot.to : slot.fadeStart;
        // Clearing the flags makes the target's pass skip a slot the source's pass has handled.
        // Mixing twice at weight 0.5 would count the value as 0.75. It also leaves the slot clean
        // for the next layer.
        slot.hasFrom = slot.hasTo = false;
        if (ready)
            Mix(slot, Mathf::LerpUnclamped(from, to, progress), weight);
    };
    for (const AnimatorRuntimeCurve& curve : source.curves)
        blend(curve);
    for (const AnimatorRuntimeCurve& curve : target.curves)
        blend(curve);
}

// The first call in an Apply loads the object's present value as the base for mixing; later calls
// return the stored answer and keep what earlier layers mixed.
bool AnimatorTrackPlayer::Touch(Slot& slot, Transform& root)
{
    if (slot.frame != m_frame)
    {
        slot.frame = m_frame;
        slot.mixed = false;
        slot.ready = slot.target.Ready(root) && slot.target.Read(slot.value);
    }
    return slot.ready;
}

void AnimatorTrackPlayer::Mix(Slot& slot, float value, float weight)
{
    // A value of 6 at weight 0.25 over a base of 2 gives 3. Weights above 1 replace the base like
    // 1 does, since the unclamped blend would overshoot.
    slot.value = weight >= 1.0f ? value : Mathf::LerpUnclamped(slot.value, value, weight);
    slot.mixed = true;
}

// Gives the time at which to read the curves. A looping 2 s state at 2.25 is a quarter into its
// third play, so the result is 0.5 s; at exactly 1 it is back at 0. Other states hold at their
// full length.
float AnimatorTrackPlayer::StateSeconds(const AnimatorRuntimeState& state, float normalizedTime)
{
    if (state.length <= 0.0f)
        return std::numeric_limits<float>::max(); // no time to play: the tracks' end at once
    float cycle = normalizedTime;
    if (state.loop)
        cycle = normalizedTime - std::floor(normalizedTime);
    else
        cycle = std::min(normalizedTime, 1.0f);
    return cycle * state.length;
}

} // namespace Engine
