#pragma once
// The keyframed tracks of an Animator's states: binds them to the objects they move and sets
// those objects' properties from the layers' current states at each animation step.
//
// Authored form: a state in a controller's "m_layers[].states[]" may carry "tracks":
//
//   {"name": "Intro", "tracks": [
//       {"path": "", "property": "LOCAL_SCALE_X", "keys": [{"time": 0, "value": 0.8},
//                                                           {"time": 0.25, "value": 1}]},
//       {"path": "Panel/Title", "property": "GROUP_ALPHA", "keys": [...]}]}
//
// "path" is relative to the animator's object ("" is the object itself), "property" one of
// AnimatedProperty's names, "keys" {time in seconds, value} in time order (two keys at the same
// time make a jump). Values are linear between keys and hold the first / last key outside them;
// ACTIVE steps (0 inactive, 1 active). A state without "clipLength" lasts until its longest
// track's last key (1 s without tracks); a looping state wraps its tracks' time.
//
// Each step, every layer's current state sets the properties its tracks name; a later layer
// blends over the earlier ones by its weight (at 1 it wins), the base layer always counts in
// full. During a cross-fade a property goes from the source state's value to the target state's
// by the fade's progress; a property that only one of them animates starts from, or goes to,
// the value it had when the fade began. Properties no current state animates are left alone,
// so states without tracks change nothing. A property is set only when it differs from the
// animated value, so code that moves an animated object after the animation step (in
// LateUpdate) sees the animated value again at the next step.
//
// Faults: tracks with bad keys, a track twice in one state, and objects that cannot take a
// property (GROUP_ALPHA without a CanvasGroup, COLOR_* without a graphic) are errors naming the
// controller, the state and the track; those tracks do nothing. A path with no object when the
// animator binds is warned about once per animator; it is looked for again at every step and
// animates as soon as the object exists.

#include "platform/animation/AnimatedTarget.h"
#include "platform/animation/AnimatorLayerPlayback.h"
#include "platform/animation/AnimatorRuntime.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{

class AnimatorTrackPlayer
{
public:
    // Forgets every target (a new binding follows).
    void Clear();
    // Turns a state's tracks into the runtime state's curves and, when the state's length is not
    // authored, sets it from them. `where` names the animator, controller and state for errors.
    void BindState(const AnimatorState& state, const std::string& where, AnimatorRuntimeState& runtime);
    // Looks every target up below `root` once all states are bound.
    void BindTargets(Transform* root, const std::string& animator, size_t layerCount);
    size_t TargetCount() const { return m_slots.size(); }

    // Sets the animated properties from the layers' current (and next) states.
    void Apply(const std::vector<AnimatorLayerPlayback>& layers);

private:
    struct Slot
    {
        AnimatedTarget target;
        std::string firstUse;             // "state 'Base Layer.Intro', track 0 (...)" for messages
        uint32_t boundState = UINT32_MAX; // the state whose tracks were last bound to it
        uint32_t frame = 0;               // the Apply that last looked at it
        bool ready = false;               // bound and alive at that Apply
        bool mixed = false;               // a layer set `value` at that Apply
        bool hasFrom = false;
        bool hasTo = false;
        float value = 0.0f;
        float from = 0.0f;
        float to = 0.0f;
        float fadeStart = 0.0f; // the value when the layer's present fade began
    };

    uint32_t SlotFor(const AnimationTrack& track, const std::string& use);
    // Readies the slot once per Apply, starting from the property's present value.
    bool Touch(Slot& slot, Transform& root);
    void Mix(Slot& slot, float value, float weight);
    void ApplyLayer(const AnimatorLayerPlayback& layer, size_t index, Transform& root);
    void ApplyFade(const AnimatorLayerPlayback& layer, size_t index, float weight, Transform& root);
    static float StateSeconds(const AnimatorRuntimeState& state, float normalizedTime);

    std::vector<Slot> m_slots;
    std::unordered_map<std::string, uint32_t> m_slotIndex; // only while binding
    std::vector<uint32_t> m_seenFades;                     // per layer, its FadeCount at the last Apply
    Ref<Transform> m_root;
    uint32_t m_boundStates = 0;
    uint32_t m_frame = 0;
    bool m_warnedMissing = false; // once per animator, across rebinds
};

} // namespace Engine
