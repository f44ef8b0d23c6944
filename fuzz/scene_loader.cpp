// The scene loader on any text: it never crashes, and a file it refuses leaves nothing behind
// (no scene, no object, no life-cycle call).

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EventBindings.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineComponents.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// The values are paired with their names a second time in EnumNames<Mood> below; a new mood has to
// be added in both places.
enum class Mood : int32_t
{
    CALM = 0,
    ANGRY = 1,
};

// Set back to 0 before each load, so that a count above 0 after a refusal means the refused input
// woke a component.
int g_awakeCalls = 0;

// A component with a field of every kind the reader knows.
class Probe : public Engine::Behaviour
{
public:
    // Nested data, read in two ways: as the element of a list (m_entries) and as a single field
    // (m_entry).
    struct Entry
    {
        std::string label;
        int32_t count = 0;
        void Reflect(Engine::Fields& f)
        {
            f.Field("label", label);
            f.Field("count", count);
        }
    };

    // The reader reaches a member through its line here, so covering a new kind of field takes
    // both a member and a line.
    void Reflect(Engine::Fields& f) override
    {
        f.Field("m_flag", m_flag);
        f.Field("m_int", m_int);
        f.Field("m_long", m_long);
        f.Field("m_float", m_float);
        f.Field("m_double", m_double);
        f.Field("m_text", m_text);
        f.Field("m_v2", m_v2);
        f.Field("m_v3", m_v3);
        f.Field("m_v4", m_v4);
        f.Field("m_rotation", m_rotation);
        f.Field("m_colour", m_colour);
        f.Field("m_mood", m_mood);
        f.Field("m_other", m_other);
        f.Field("m_numbers", m_numbers);
        f.Field("m_entries", m_entries);
        f.Field("m_entry", m_entry);
        f.Field("m_prefab", m_prefab);
        f.Field("m_onFire", m_onFire);
        f.Field("m_onText", m_onText);
    }

    // These three are targets for event bindings, registered by name in LLVMFuzzerInitialize;
    // between them they take no argument, a text and a component. Fire also invokes m_onFire, so
    // one call can set off further bindings.
    void Fire() { m_onFire.Invoke(); }
    void SetText(const std::string& text) { m_text = text; }
    void SetOther(Probe* other) { m_other = other; }

protected:
    void Awake() override { ++g_awakeCalls; }

private:
    bool m_flag = false;
    int32_t m_int = 0;
    int64_t m_long = 0;
    float m_float = 0.0f;
    double m_double = 0.0;
    std::string m_text;
    Engine::Vector2 m_v2{};
    Engine::Vector3 m_v3{};
    Engine::Vector4 m_v4{};
    Engine::Quaternion m_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color m_colour;
    Mood m_mood = Mood::CALM;
    Engine::Ref<Probe> m_other;
    std::vector<float> m_numbers;
    std::vector<Entry> m_entries;
    Entry m_entry;
    Engine::AssetRef<Engine::GameObject> m_prefab;
    Engine::EventBindings<> m_onFire;
    Engine::EventBindings<std::string> m_onText;
};

void Require(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

template <> struct Engine::EnumNames<Mood>
{
    static EnumTable Table()
    {
        // Static, so the entries outlive the call that hands them out. The count returned beside
        // them must grow with the list.
        static const EnumEntry entries[] = {{"CALM", 0}, {"ANGRY", 1}};
        return {entries, 2};
    }
};

// libFuzzer calls this once, before the first input, so the registrations are made a single time
// for the whole run.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Log::SetStderrEnabled(false);
    Engine::RegisterEngineComponents();
    Engine::ComponentRegistry::Register<Probe>("Probe");
    Engine::ComponentRegistry::RegisterMethod<Probe>("Fire", &Probe::Fire);
    Engine::ComponentRegistry::RegisterMethod<Probe>("SetText", &Probe::SetText);
    Engine::ComponentRegistry::RegisterMethod<Probe>("SetOther", &Probe::SetOther);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::World& world = Engine::World::Get();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    g_awakeCalls = 0;
    Engine::SceneLoader::Prepared prepared;
    Engine::LoadResult result =
        Engine::SceneLoader::PrepareFromText("Fuzz", "Scenes/Fuzz.scene.json", text, -1, prepared);
    if (result)
    {
        // An accepted scene is also activated, which takes odd but valid input through the start
        // of its objects and not just through the parser.
        Engine::SceneLoader::Activate(prepared);
    }
    else
    {
        Require(!result.Error().empty());
        // These counts cover the whole world, not just this load, so they hold only because every
        // run ends with a reset.
        Require(world.ObjectCount() == 0);
        Require(world.LoadedScenes().empty());
        Require(g_awakeCalls == 0);
    }
    // Done on both paths: objects kept from an accepted input would fail the checks of the next
    // refused one.
    world.Reset();
    return 0;
}
