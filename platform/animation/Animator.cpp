/*
 * Turns an AnimatorController into playable runtime data and drives that data on a game object.
 * Binding copies parameters and layers into m_parameters and m_layers and hands each state's
 * tracks to m_tracks; calls that touch this data first go through EnsureBound, so it is built on
 * first use. Play and fade calls are resolved to a layer and state index and passed to that layer
 * as a request, while parameter setters write their value straight away. Evaluate then advances
 * the layers, applies the tracks and finally poses the body. Conditions and transitions refer to
 * parameters and states by index, so the order of those lists must stay fixed between binds.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/scene/GameObject.h"

#include <cmath>
#include <string>

namespace Engine
{

Animator::~Animator()
{
    // An animator destroyed after OnDisable gets here a second time, so Remove has to accept one
    // that is no longer listed.
    AnimationSystem::Get().Remove(*this); // normally done in OnDisable already
}

void Animator::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    // Only settings are reflected. Layers, parameter values and tracks are left out because Rebind
    // derives them from the controller.
    fields.Field("m_controller", m_controller);
    fields.Field("m_speed", m_speed);
    fields.Field("m_unscaledTime", m_unscaledTime);
    fields.Field("m_keepStateOnDisable", m_keepStateOnDisable);
}

void Animator::OnEnable()
{
    // Binding comes before registration, and it is also where a restart left pending by OnDisable
    // is carried out.
    EnsureBound();
    AnimationSystem::Get().Add(*this);
}

void Animator::OnDisable()
{
    AnimationSystem::Get().Remove(*this);
    GameObject* owner = GetGameObject();
    // OnDisable runs both when the component alone is switched off and when its object goes
    // inactive. Only in the second case is the object no longer active in the hierarchy; in the
    // first, layers and pose are left alone, which is what makes it a pause.
    const bool objectDeactivated = owner && !owner->ActiveInHierarchy();
    if (objectDeactivated && !m_keepStateOnDisable)
    {
        // Like a fresh animator when the object comes back (pooled units start over).
        m_pose.Restore();
        // The restart is only noted here. The next EnsureBound performs it, even if that comes
        // from a call made while the object is still inactive: SetBool on such an object first
        // restores the defaults, clears the flag and then writes its value, so the value survives
        // the later OnEnable.
        m_restartOnEnable = true;
    }
}

void Animator::SetController(AnimatorController* controller)
{
    // Null empties both the id and the path. Rebind runs in either case, so nothing bound from the
    // previous controller outlives this call.
    m_controller.id = controller ? controller->GetObjectId() : ObjectId{};
    m_controller.path = controller ? controller->ResourcePath() : std::string();
    Rebind();
}

void Animator::SetSpeed(float speed)
{
    // The finite test is needed besides the range test because a NaN compares false with 0 and
    // would slip through. Zero is accepted and freezes playback, since Evaluate multiplies the
    // time step by this value.
    if (!std::isfinite(speed) || speed < 0.0f)
    {
        Log::Warning(Describe() + ": speed " + std::to_string(speed) +
                     " refused; it must be finite and >= 0");
        return;
    }
    m_speed = speed;
}

// ---------------------------------------------------------------------------------------------
// Binding

void Animator::EnsureBound()
{
    // A full bind comes first because it also satisfies a pending restart: Rebind clears
    // m_restartOnEnable itself.
    if (!m_bound)
        Rebind();
    else if (m_restartOnEnable)
        RestartBound();
}

void Animator::RestartBound()
{
    m_restartOnEnable = false;
    const AnimatorController* controller = m_controller.Get();
    // The loop below indexes the controller's layers and the bound ones with the same number, so
    // the counts must agree. If they differ, or the controller is gone, everything is rebuilt
    // instead.
    if (!controller || controller->m_layers.size() != m_layers.size())
    {
        Rebind();
        return;
    }
    for (size_t l = 0; l < m_layers.size(); ++l)
    {
        // The weight is read from the controller again, as SetLayerWeight may have changed the
        // bound one. It follows the same rule as BindLayers: 1.5 becomes 1, and a non-finite
        // weight becomes 1.
        const float weight = controller->m_layers[l].defaultWeight;
        m_layers[l].SetWeight(std::isfinite(weight) ? Mathf::Clamp01(weight) : 1.0f);
        m_layers[l].Restart();
    }
    // Parameters restore from the definition each one copied at bind time, not from the
    // controller.
    for (AnimatorParameterValue& parameter : m_parameters)
        parameter.Restore();
}

void Animator::Rebind()
{
    // Set before the controller is looked up, so an animator without one also counts as bound and
    // EnsureBound does not rebuild it on every call.
    m_bound = true;
    m_restartOnEnable = false;
    // The old data is dropped before the early return below, so a missing controller leaves empty
    // lists rather than stale layers.
    m_layers.clear();
    m_parameters.clear();
    m_tracks.Clear();
    m_pose.Bind(GetTransform());
    AnimatorController* controller = m_controller.Get();
    if (!controller)
        return;
    // The order matters: BindLayers resolves each condition to an index into m_parameters, so the
    // parameters must be there first. With an empty list every transition that has a condition
    // would be rejected.
    BindParameters(*controller);
    BindLayers(*controller);
    // Targets come last because BindLayers has by then handed the tracks of all states to
    // m_tracks.
    m_tracks.BindTargets(GetTransform(), Describe(), m_layers.size());
}

void Animator::BindParameters(AnimatorController& controller)
{
    m_parameters.reserve(controller.m_parameters.size());
    for (const AnimatorParameter& parameter : controller.m_parameters)
    {
        // Names are compared by hash, since lookups at run time use the hash alone. A second entry
        // with an equal hash could never be reached.
        const uint32_t hash = StringHash(parameter.name);
        bool duplicate = false;
        for (const AnimatorParameterValue& existing : m_parameters)
            duplicate = duplicate || existing.hash == hash;
        if (duplicate)
        {
            Log::Error(Describe() + ": controller '" + controller.DisplayName() + "' has parameter '" +
                       parameter.name + "' twice; the first one is used");
            // Skipping an entry shifts the ones after it: a controller list of A, A, B binds as A
            // at 0 and B at 1. Indices must therefore be looked up in m_parameters, never taken
            // from the controller's list.
            continue;
        }
        AnimatorParameterValue value;
        value.definition = parameter;
        value.hash = hash;
        // The copied default itself is replaced, not just the current value, so that a later
        // Restore in RestartBound does not bring the non-finite number back.
        if (!std::isfinite(value.definition.defaultFloat))
            value.definition.defaultFloat = 0.0f;
        value.Restore();
        m_parameters.push_back(std::move(value));
    }
}

void Animator::BindLayers(AnimatorController& controller)
{
    // Sized once up front, so a layer has the same index here as in the controller; RestartBound
    // relies on that.
    m_layers.resize(controller.m_layers.size());
    for (size_t l = 0; l < controller.m_layers.size(); ++l)
    {
        const AnimatorLayer& layer = controller.m_layers[l];
        std::vector<AnimatorRuntimeState> states;
        states.reserve(layer.states.size());
        for (const AnimatorState& state : layer.states)
        {
            AnimatorRuntimeState runtime = BindState(controller, layer, state);
            bool duplicate = false;
            for (const AnimatorRuntimeState& existing : states)
                duplicate = duplicate || existing.nameHash == runtime.nameHash;
            if (duplicate)
                Log::Error(Describe() + ": controller '" + controller.DisplayName() + "', layer '" +
                           layer.name + "' has state '" + state.name +
                           "' twice; only the first can be played");
            // A duplicate state is reported but still added. BindTransitions pairs states[s] with
            // layer.states[s], and leaving one out would attach the following states' transitions
            // to the wrong state.
            states.push_back(std::move(runtime));
        }
        // Runs once the layer's state list is complete, because a transition may lead to a state
        // that is listed later.
        BindTransitions(controller, layer, states);

        int32_t defaultState = 0;
        if (!layer.defaultState.empty())
        {
            const uint32_t hash = StringHash(layer.defaultState);
            // -1 marks "not found yet" and also ends the search at the first match. Only the plain
            // state name is compared, so a default written as "<layer>.<state>" does not match by
            // its path.
            defaultState = -1;
            for (size_t s = 0; s < states.size() && defaultState < 0; ++s)
                if (states[s].nameHash == hash)
                    defaultState = static_cast<int32_t>(s);
            if (defaultState < 0)
            {
                Log::Error(Describe() + ": controller '" + controller.DisplayName() + "', layer '" +
                           layer.name + "' has no default state '" + layer.defaultState +
                           "'; the first state is used");
                defaultState = 0;
            }
        }
        const float weight = std::isfinite(layer.defaultWeight) ? Mathf::Clamp01(layer.defaultWeight) : 1.0f;
        m_layers[l].Setup(layer.name, weight, std::move(states), defaultState);
    }
}

AnimatorRuntimeState Animator::BindState(const AnimatorController& controller, const AnimatorLayer& layer,
                                         const AnimatorState& state)
{
    const std::string where = Describe() + ": controller '" + controller.DisplayName() + "', state '" +
                              layer.name + "." + state.name + "'";
    AnimatorRuntimeState runtime;
    runtime.name = state.name;
    runtime.nameHash = StringHash(state.name);
    // Lets callers address the state together with its layer: state "Run" on layer "Base" gets the
    // hash of "Base.Run".
    runtime.fullPathHash = StringHash(layer.name + "." + state.name);
    runtime.loop = state.loop;
    runtime.length = state.clipLength;
    // LENGTH_FROM_TRACKS is a marker, not a length, so it is exempt from the range check and is
    // still in runtime.length when m_tracks.BindState receives the state. Other values must be
    // finite and not negative, or they become 0.
    if (state.clipLength != AnimatorState::LENGTH_FROM_TRACKS &&
        (!std::isfinite(state.clipLength) || state.clipLength < 0.0f))
    {
        Log::Error(where + ": clip length " + std::to_string(state.clipLength) +
                   " is not a length; 0 is used");
        runtime.length = 0.0f;
    }
    runtime.speed = state.speed;
    // Only finiteness is checked, so a negative state speed passes, unlike the animator's own
    // speed in SetSpeed.
    if (!std::isfinite(state.speed))
    {
        Log::Error(where + ": speed is not finite; 1 is used");
        runtime.speed = 1.0f;
    }
    bool known = true;
    runtime.motion = ProceduralPose::MotionFromName(state.motion, known);
    if (!known)
        Log::Error(where + ": unknown motion '" + state.motion + "'; the state has no pose");
    // Called after the other fields are filled in, so the track player sees the corrected length
    // and speed.
    m_tracks.BindState(state, where, runtime);
    return runtime;
}

void Animator::BindTransitions(const AnimatorController& controller, const AnimatorLayer& layer,
                               std::vector<AnimatorRuntimeState>& states)
{
    for (size_t s = 0; s < states.size(); ++s)
    {
        // The shared index is valid because BindLayers adds one runtime state per authored state,
        // duplicates included.
        const AnimatorState& state = layer.states[s];
        for (const AnimatorTransition& transition : state.transitions)
        {
            const std::string where = Describe() + ": controller '" + controller.DisplayName() +
                                      "', transition '" + layer.name + "." + state.name + "' -> '" +
                                      transition.destination + "'";
            // The destination starts at -1, which keeps the search below going until the first
            // state with a matching name hash. Only states of the same layer are candidates.
            AnimatorRuntimeTransition runtime{
                -1, transition.duration, transition.hasExitTime, transition.exitTime, {}};
            const uint32_t destination = StringHash(transition.destination);
            for (size_t d = 0; d < states.size() && runtime.destination < 0; ++d)
                if (states[d].nameHash == destination)
                    runtime.destination = static_cast<int32_t>(d);
            // A failed check clears this flag instead of leaving the loop, so that one bind
            // reports all the problems of a transition.
            bool usable = runtime.destination >= 0;
            if (!usable)
                Log::Error(where + ": no such destination state; the transition is ignored");
            if (!std::isfinite(runtime.duration) || runtime.duration < 0.0f ||
                !std::isfinite(runtime.exitTime))
            {
                Log::Error(where +
                           ": duration and exit time must be finite and >= 0; the transition is ignored");
                usable = false;
            }
            for (const AnimatorCondition& condition : transition.conditions)
            {
                const uint32_t hash = StringHash(condition.parameter);
                // The index found here is stored in the condition, so evaluation needs no lookup
                // by name.
                int32_t index = -1;
                for (size_t p = 0; p < m_parameters.size() && index < 0; ++p)
                    if (m_parameters[p].hash == hash)
                        index = static_cast<int32_t>(p);
                if (index < 0)
                {
                    Log::Error(where + ": no parameter '" + condition.parameter +
                               "'; the transition is ignored");
                    usable = false;
                    continue;
                }
                const AnimatorParameterType type = m_parameters[index].definition.type;
                const bool flag =
                    type == AnimatorParameterType::BOOL || type == AnimatorParameterType::TRIGGER;
                const bool flagMode = condition.mode == AnimatorConditionMode::IF ||
                                      condition.mode == AnimatorConditionMode::IF_NOT;
                const bool intMode = condition.mode == AnimatorConditionMode::EQUALS ||
                                     condition.mode == AnimatorConditionMode::NOT_EQUAL;
                // BOOL and TRIGGER parameters take only IF and IF_NOT, the other types take only
                // the remaining modes, and EQUALS and NOT_EQUAL are further limited to INT. For
                // example, EQUALS on a FLOAT has flag and flagMode both false, but intMode is true
                // and the type is not INT, so it is rejected.
                if (flag != flagMode || (intMode && type != AnimatorParameterType::INT))
                {
                    Log::Error(where + ": the condition on " + AnimatorParameterTypeName(type) +
                               " parameter '" + condition.parameter +
                               "' does not fit its type; the transition is ignored");
                    usable = false;
                    continue;
                }
                runtime.conditions.push_back(AnimatorRuntimeCondition{static_cast<uint32_t>(index),
                                                                      condition.mode, condition.threshold});
            }
            // One bad condition discards the whole transition. Dropping just that condition would
            // let the transition fire under looser rules than authored. A transition authored with
            // no conditions is kept.
            if (usable)
                states[s].transitions.push_back(std::move(runtime));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Layers and states

AnimatorLayerPlayback* Animator::LayerAt(int32_t layer, const char* call)
{
    // Shared range check for the calls that take a layer; `call` is the public name shown in the
    // warning. The returned pointer leads into m_layers, so it must not be kept across a Rebind,
    // which clears that list.
    EnsureBound();
    if (layer >= 0 && static_cast<size_t>(layer) < m_layers.size())
        return &m_layers[layer];
    Log::Warning(Describe() + ": " + call + " on layer " + std::to_string(layer) +
                 ", but the controller has " + std::to_string(m_layers.size()) + " layer(s)");
    return nullptr;
}

int32_t Animator::LayerCount()
{
    EnsureBound();
    return static_cast<int32_t>(m_layers.size());
}

std::string Animator::GetLayerName(int32_t layer)
{
    AnimatorLayerPlayback* playback = LayerAt(layer, "GetLayerName");
    return playback ? playback->Name() : std::string();
}

int32_t Animator::GetLayerIndex(std::string_view name)
{
    EnsureBound();
    for (size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i].Name() == name)
            return static_cast<int32_t>(i);
    return -1;
}

float Animator::GetLayerWeight(int32_t layer)
{
    AnimatorLayerPlayback* playback = LayerAt(layer, "GetLayerWeight");
    return playback ? playback->Weight() : 0.0f;
}

void Animator::SetLayerWeight(int32_t layer, float weight)
{
    // A non-finite weight keeps the current one, so infinity is not treated as 1. Finite values
    // are clamped, for example -0.5 to 0.
    if (AnimatorLayerPlayback* playback = LayerAt(layer, "SetLayerWeight"))
        playback->SetWeight(std::isfinite(weight) ? Mathf::Clamp01(weight) : playback->Weight());
}

bool Animator::HasState(int32_t layer, uint32_t stateHash)
{
    EnsureBound();
    // The range is tested here rather than through LayerAt so that asking about a missing layer
    // simply answers false, without a warning.
    if (layer < 0 || static_cast<size_t>(layer) >= m_layers.size())
        return false;
    return m_layers[layer].FindState(stateHash) >= 0;
}

bool Animator::ResolveState(uint32_t hash, std::string_view name, int32_t layer, const char* call,
                            int32_t& layerIndex, int32_t& stateIndex)
{
    EnsureBound();
    // Checked first so that a missing controller gets its own message instead of being reported as
    // an unknown state.
    if (m_layers.empty())
    {
        Log::Warning(Describe() + ": " + call + " of " + NameForMessage(hash, name) +
                     " ignored: there is no controller with layers");
        return false;
    }
    // Any negative layer, not only -1, falls through to the search over all layers. Both outputs
    // are meaningful only when true is returned, since stateIndex is overwritten by failed lookups
    // too.
    if (layer >= 0)
    {
        if (!LayerAt(layer, call))
            return false;
        layerIndex = layer;
        stateIndex = m_layers[layer].FindState(hash);
        if (stateIndex >= 0)
            return true;
        Log::Warning(Describe() + ": " + call + " of unknown state " + NameForMessage(hash, name) +
                     " on layer " + std::to_string(layer) + "; nothing changes");
        return false;
    }
    // The lowest layer index wins: if layers 0 and 1 both have "Idle", the plain name resolves to
    // layer 0. Passing the layer or the full path reaches the other one.
    for (size_t i = 0; i < m_layers.size(); ++i)
    {
        stateIndex = m_layers[i].FindState(hash);
        if (stateIndex >= 0)
        {
            layerIndex = static_cast<int32_t>(i);
            return true;
        }
    }
    Log::Warning(Describe() + ": " + call + " of unknown state " + NameForMessage(hash, name) +
                 " (no layer has it); nothing changes");
    return false;
}

void Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime)
{
    int32_t layerIndex = -1, stateIndex = -1;
    // The name is passed along with its hash only so that a warning can quote it; the lookup uses
    // the hash.
    if (ResolveState(StringHash(stateName), stateName, layer, "Play", layerIndex, stateIndex))
        m_layers[layerIndex].RequestPlay(stateIndex, normalizedTime);
}

void Animator::Play(uint32_t stateHash, int32_t layer, float normalizedTime)
{
    int32_t layerIndex = -1, stateIndex = -1;
    // No name is known here, so a warning shows the hash number instead.
    if (ResolveState(stateHash, {}, layer, "Play", layerIndex, stateIndex))
        m_layers[layerIndex].RequestPlay(stateIndex, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int32_t layer,
                         float normalizedOffset)
{
    int32_t layerIndex = -1, stateIndex = -1;
    // The false marks the duration as a fraction of a clip rather than seconds; CrossFadeSeconds
    // passes true for the same argument.
    if (ResolveState(StringHash(stateName), stateName, layer, "CrossFade", layerIndex, stateIndex))
        m_layers[layerIndex].RequestCrossFade(stateIndex, normalizedDuration, false, normalizedOffset);
}

void Animator::CrossFade(uint32_t stateHash, float normalizedDuration, int32_t layer, float normalizedOffset)
{
    int32_t layerIndex = -1, stateIndex = -1;
    if (ResolveState(stateHash, {}, layer, "CrossFade", layerIndex, stateIndex))
        m_layers[layerIndex].RequestCrossFade(stateIndex, normalizedDuration, false, normalizedOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int32_t layer,
                                    float offsetSeconds)
{
    CrossFadeSeconds(StringHash(stateName), stateName, seconds, layer, offsetSeconds);
}

void Animator::CrossFadeInFixedTime(uint32_t stateHash, float seconds, int32_t layer, float offsetSeconds)
{
    CrossFadeSeconds(stateHash, {}, seconds, layer, offsetSeconds);
}

void Animator::CrossFadeSeconds(uint32_t hash, std::string_view name, float seconds, int32_t layer,
                                float offsetSeconds)
{
    int32_t layerIndex = -1, stateIndex = -1;
    if (!ResolveState(hash, name, layer, "CrossFadeInFixedTime", layerIndex, stateIndex))
        return;
    AnimatorLayerPlayback& playback = m_layers[layerIndex];
    const float length = playback.States()[stateIndex].length;
    // The request takes its offset in normalised time, so seconds are divided by the target's clip
    // length: 0.5 s into a 2 s clip gives 0.25. A zero length gives offset 0 instead of a division
    // by zero. The fade duration stays in seconds, and state speed plays no part in the
    // conversion.
    const float offset = length > 0.0f ? offsetSeconds / length : 0.0f;
    playback.RequestCrossFade(stateIndex, seconds, true, offset);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int32_t layer)
{
    AnimatorLayerPlayback* playback = LayerAt(layer, "GetCurrentStateInfo");
    // A layer out of range yields a default-constructed info after LayerAt's warning, so callers
    // need no null check.
    return playback ? playback->CurrentInfo() : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextStateInfo(int32_t layer)
{
    AnimatorLayerPlayback* playback = LayerAt(layer, "GetNextStateInfo");
    return playback ? playback->NextInfo() : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int32_t layer)
{
    AnimatorLayerPlayback* playback = LayerAt(layer, "IsInTransition");
    return playback && playback->InTransition();
}

// ---------------------------------------------------------------------------------------------
// Parameters

const std::vector<AnimatorParameterValue>& Animator::Parameters()
{
    EnsureBound();
    // This refers to the live list: later setters show through it, and a Rebind clears and refills
    // it, so elements should not be held across one.
    return m_parameters;
}

AnimatorParameterValue* Animator::FindParameter(uint32_t hash, std::string_view name,
                                                AnimatorParameterType type, const char* call)
{
    EnsureBound();
    for (AnimatorParameterValue& parameter : m_parameters)
    {
        if (parameter.hash != hash)
            continue;
        // The search ends at the first matching hash whatever its type, because BindParameters
        // keeps hashes unique. A wrong type gives null like an unknown name does, but with a
        // warning that tells the actual type.
        if (parameter.definition.type == type)
            return &parameter;
        Log::Warning(Describe() + ": " + call + " of parameter '" + parameter.definition.name +
                     "', which is a " + AnimatorParameterTypeName(parameter.definition.type) +
                     "; nothing changes");
        return nullptr;
    }
    Log::Warning(Describe() + ": " + call + " of unknown parameter " + NameForMessage(hash, name) +
                 "; nothing changes");
    return nullptr;
}

void Animator::SetBool(uint32_t hash, bool value, std::string_view name)
{
    // The value is written at once, so GetBool sees it immediately, whereas a Play waits for the
    // next evaluation.
    if (AnimatorParameterValue* p = FindParameter(hash, name, AnimatorParameterType::BOOL, "SetBool"))
        p->boolValue = value;
}

bool Animator::GetBool(uint32_t hash, std::string_view name)
{
    AnimatorParameterValue* p = FindParameter(hash, name, AnimatorParameterType::BOOL, "GetBool");
    // An unknown or mistyped parameter reads as false; the integer and float getters return 0
    // likewise.
    return p && p->boolValue;
}

void Animator::SetInteger(uint32_t hash, int32_t value, std::string_view name)
{
    if (AnimatorParameterValue* p = FindParameter(hash, name, AnimatorParameterType::INT, "SetInteger"))
        p->intValue = value;
}

int32_t Animator::GetInteger(uint32_t hash, std::string_view name)
{
    AnimatorParameterValue* p = FindParameter(hash, name, AnimatorParameterType::INT, "GetInteger");
    return p ? p->intValue : 0;
}

void Animator::SetFloat(uint32_t hash, float value, std::string_view name)
{
    AnimatorParameterValue* p = FindParameter(hash, name, AnimatorParameterType::FLOAT, "SetFloat");
    if (!p)
        return;
    // The old value is kept. A NaN would make every ordered comparison against a threshold false.
    if (!std::isfinite(value))
    {
        Log::Warning(Describe() + ": SetFloat of '" + p->definition.name + "' to a non-finite value refused");
        return;
    }
    p->floatValue = value;
}

float Animator::GetFloat(uint32_t hash, std::string_view name)
{
    AnimatorParameterValue* p = FindParameter(hash, name, AnimatorParameterType::FLOAT, "GetFloat");
    return p ? p->floatValue : 0.0f;
}

void Animator::SetTriggerValue(uint32_t hash, bool value, std::string_view name)
{
    // Setting and resetting share this method, so the warning has to name the call the user
    // actually made.
    const char* call = value ? "SetTrigger" : "ResetTrigger";
    // Triggers are stored in boolValue just like BOOL parameters. The type passed to FindParameter
    // keeps them apart, so SetBool on a trigger is refused.
    if (AnimatorParameterValue* p = FindParameter(hash, name, AnimatorParameterType::TRIGGER, call))
        p->boolValue = value;
}

// ---------------------------------------------------------------------------------------------
// Evaluation

void Animator::Evaluate(float dt)
{
    EnsureBound();
    // With a dt of 0.02 and a speed of 0.5 the layers advance by 0.01 seconds.
    const float scaled = dt * m_speed;
    for (AnimatorLayerPlayback& layer : m_layers)
        layer.Evaluate(scaled, m_parameters);
    // Tracks and pose follow the layers because both read the states and times the layers have
    // just reached; applied earlier they would show the previous step.
    m_tracks.Apply(m_layers);
    ApplyPose();
}

void Animator::ApplyPose()
{
    // Without a body there is nothing to move, and without layers m_layers[0] below would not
    // exist.
    if (!m_pose.HasBody() || m_layers.empty())
        return;
    // The base layer drives the body; a fade blends the two states' poses.
    const AnimatorLayerPlayback& layer = m_layers[0];
    // Only the motion and time of layer 0 are used. Its weight is not applied here, and higher
    // layers do not affect the procedural pose.
    ProceduralPose::Offset offset = ProceduralPose::Evaluate(layer.CurrentMotion(), layer.CurrentTime());
    if (layer.InTransition())
        offset = ProceduralPose::Blend(offset, ProceduralPose::Evaluate(layer.NextMotion(), layer.NextTime()),
                                       layer.TransitionProgress());
    m_pose.Apply(offset);
}

std::string Animator::Describe() const
{
    const GameObject* owner = GetGameObject();
    // Messages can be built without an owning object, in which case "?" stands in for its name.
    return "Animator on '" + (owner ? owner->Name() : std::string("?")) + "'";
}

std::string Animator::NameForMessage(uint32_t hash, std::string_view name)
{
    // The hash overloads pass an empty name, which selects the numeric form below. A given name is
    // wrapped in single quotes, hence the two extra characters reserved.
    if (!name.empty())
    {
        std::string quoted;
        quoted.reserve(name.size() + 2);
        quoted.append(1, '\'').append(name).append(1, '\'');
        return quoted;
    }
    return "with hash " + std::to_string(hash);
}

} // namespace Engine
