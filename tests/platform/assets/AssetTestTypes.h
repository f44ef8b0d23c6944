/*
 * Supplies the component and settings types that authored test files name, and the fixture that
 * makes them loadable. Each type with data lists its fields in Reflect, under the names used in
 * the files, and the registration function ties each class to its type name. Probe records its
 * life-cycle calls in one shared list, so a test can check their order across objects.
 */
#pragma once
// Small components and settings assets for the authored-data tests, registered under the names
// the fixture files in tests/data/assets use, and a fixture that points the asset root there.

#include "support/TestWorld.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/SceneManager.h"
#include "platform/assets/SettingsAsset.h"
#include "platform/engine/EngineComponents.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

#include <string>
#include <vector>

namespace AssetTests
{

// The values have gaps, so a position in the list cannot pass for a value: SLEEPY is third but has
// the value 7.
enum class Mood : int32_t
{
    CALM = 0,
    ANGRY = 5,
    SLEEPY = 7,
};

} // namespace AssetTests

// A specialisation must be declared in a namespace that encloses the template, so AssetTests is
// closed before it and reopened after.
template <> struct Engine::EnumNames<AssetTests::Mood>
{
    static EnumTable Table()
    {
        // Static storage keeps the entries alive after the table is returned. The count passed
        // with them must match the number of entries, and the names and values must match the
        // enum.
        static const EnumEntry ENTRIES[] = {{"CALM", 0}, {"ANGRY", 5}, {"SLEEPY", 7}};
        return EnumTable{ENTRIES, 3};
    }
};

namespace AssetTests
{

// Every life-cycle call of a Probe, as "<label>.<hook>".
inline std::vector<std::string>& Calls()
{
    // An inline function's static is one object for the whole program, so test sources that
    // include this header share the list.
    static std::vector<std::string> calls;
    return calls;
}

// A plain struct, neither component nor asset; Enemy nests it as a single field.
struct Stats
{
    int32_t m_armour = 1;
    float m_speed = 2.5f;

    void Reflect(Engine::Fields& fields)
    {
        fields.Field("m_armour", m_armour);
        fields.Field("m_speed", m_speed);
    }
};

class Probe : public Engine::Behaviour
{
public:
    // Read each time a hook runs, so changing the label changes the prefix of later entries.
    std::string m_label = "probe";

    void Reflect(Engine::Fields& fields) override { fields.Field("m_label", m_label); }

protected:
    void Awake() override { Calls().push_back(m_label + ".Awake"); }
    void OnEnable() override { Calls().push_back(m_label + ".OnEnable"); }
    void Start() override { Calls().push_back(m_label + ".Start"); }
    void Update() override { Calls().push_back(m_label + ".Update"); }
    void OnDisable() override { Calls().push_back(m_label + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(m_label + ".OnDestroy"); }
};

// Enemy and Weapon refer to each other, so one of them has to be declared ahead.
class Weapon;

class Enemy : public Engine::Behaviour
{
public:
    int32_t m_health = 5;
    Mood m_mood = Mood::CALM;
    Stats m_stats;
    Engine::Ref<Weapon> m_weapon;
    Engine::Ref<Engine::GameObject> m_target;

    void Reflect(Engine::Fields& fields) override
    {
        fields.Field("m_health", m_health);
        fields.Field("m_mood", m_mood);
        fields.Field("m_stats", m_stats);
        fields.Field("m_weapon", m_weapon);
        fields.Field("m_target", m_target);
    }
};

class Weapon : public Engine::Component
{
public:
    int32_t m_damage = 1;
    Engine::Ref<Enemy> m_owner;

    void Reflect(Engine::Fields& fields) override
    {
        fields.Field("m_damage", m_damage);
        fields.Field("m_owner", m_owner);
    }
};

class Tuning : public Engine::SettingsAsset
{
public:
    int32_t m_playersRequired = 3;
    std::vector<std::string> m_levels;
    Engine::AssetRef<Engine::GameObject> m_enemyTemplate;

    void Reflect(Engine::Fields& fields) override
    {
        fields.Field("m_playersRequired", m_playersRequired);
        fields.Field("m_levels", m_levels);
        fields.Field("m_enemyTemplate", m_enemyTemplate);
    }
};

class LevelList : public Engine::SettingsAsset
{
public:
    std::vector<std::string> m_scenes;

    void Reflect(Engine::Fields& fields) override { fields.Field("m_scenes", m_scenes); }
};

// Runs for each test; repeating a registration with the same name and class is accepted.
inline void RegisterTestTypes()
{
    Engine::RegisterEngineComponents();
    Engine::ComponentRegistry::Register<Probe>("Probe");
    Engine::ComponentRegistry::Register<Enemy>("Enemy");
    // Registered as single, which clears allowMultiple for Weapon; Probe and Enemy are registered
    // without that limit.
    Engine::ComponentRegistry::RegisterSingle<Weapon>("Weapon");
    Engine::ComponentRegistry::RegisterSettings<Tuning>("Tuning");
    Engine::ComponentRegistry::RegisterSettings<LevelList>("LevelList");
}

// A test world whose asset root is tests/data/assets, with the scene manager installed.
class AssetWorld : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::AssetDatabase::SetRoot(SQUAD_TEST_DATA_DIR "/assets");
        RegisterTestTypes();
        Engine::SceneManager::Install();
        // Cleared last, so calls recorded earlier do not show up in the test.
        Calls().clear();
    }
    void TearDown() override
    {
        // The world goes down while the test root is still set; the default root is restored
        // afterwards because the setting is static and would carry over to later tests.
        TestWorld::TearDown();
        Engine::AssetDatabase::SetDefaultRoot();
    }
};

} // namespace AssetTests
