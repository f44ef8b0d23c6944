// The upgrade manager: registration (saved levels, a name twice), purchases and their report,
// ResetAll, decay over several steps, and offline earnings: absences around the minimum, the
// cap, a clock set back, the stamp saved at once at a pause, and stamps past 2038.

#include "tests/framework/gameplay/Upgrades/UpgradeTestWorld.h"

#include "framework/core/Atrium/CoreAccess.h"
#include "framework/gameplay/Upgrades/OfflineEarningsPopUp.h"
#include "platform/app/Application.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace
{
using MWGameplay::OfflineEarningsPopUp;
using MWGameplay::UpgradeData;
using MWGameplay::UpgradeManager;

// Asks for the manager while its own object is still waking, before the manager beside it has.
class EarlyUpgradeManagerCaller : public Engine::Behaviour
{
public:
    // Stays null until Awake has run, so a failed lookup and a missing wake-up both show in the
    // comparison.
    UpgradeManager* m_found = nullptr;

protected:
    void Awake() override { m_found = UpgradeManager::Instance(); }
};

// Adds shortcuts for the saved store, the offline upgrade and the pop-up on screen. The clock is
// the inherited m_now, which tests move by hand, so absences take no real time.
class UpgradeManagerTest : public Squad::Testing::UpgradeTestWorld
{
protected:
    // Looks the core up at each call instead of keeping a reference, since tests here restart the
    // services midway.
    MWCore::CoreAccess& Core() { return *MWCore::Atrium::Core(); }

    // The offline-earnings upgrade at 7.5 coins a minute (rounded to 8 when paid).
    void RegisterOffline() { m_manager->RegisterOfflineEarnings("offline", MakeData(100, 10, 7.5f, 1), 0); }

    // Searches the whole world and returns the first live pop-up, or null. Templates are skipped
    // because they can carry the same component without being shown, and objects on their way out
    // no longer count.
    OfflineEarningsPopUp* ShownPopUp() const
    {
        for (const auto& object : Engine::World::Get().Objects())
            if (!object->IsTemplate() && !object->IsBeingDestroyed())
                if (auto* popUp = object->GetComponent<OfflineEarningsPopUp>())
                    return popUp;
        return nullptr;
    }
};

TEST_F(UpgradeManagerTest, RegistrationReadsSavedLevelsAndANameRegisteredTwiceKeepsTheFirst)
{
    // The saved level 4 has to win over the starting level 1 passed to Register; "range" has
    // nothing saved and starts at its 2.
    Core().SetInt(UpgradeManager::UPGRADE_LEVEL_KEY, 4, "speed");
    UpgradeData* speed = MakeData(10, 5, 1, 1);
    EXPECT_TRUE(m_manager->Register("speed", speed, 1));
    EXPECT_TRUE(m_manager->Register("range", MakeData(10, 5, 1, 1), 2));
    EXPECT_EQ(m_manager->GetLevel("speed"), 4);
    EXPECT_EQ(m_manager->GetLevel("range"), 2);
    // A level of -1 means the current one: 10 + 5 * 4 = 30. The next line names level 0 and
    // doubles its price of 10.
    EXPECT_EQ(m_manager->GetCost("speed", -1, 1.0f), 30);
    EXPECT_EQ(m_manager->GetCost("speed", 0, 2.0f), 20);

    // The refused call brings different data and another level, so the checks below would notice
    // if either replaced the first.
    EXPECT_FALSE(m_manager->Register("speed", MakeData(99, 0, 0, 0), 7));
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "already registered"));
    EXPECT_EQ(m_manager->GetUpgradeData("speed"), speed);
    EXPECT_EQ(m_manager->GetLevel("speed"), 4);
    EXPECT_EQ(m_manager->UpgradeCount(), 2);
}

TEST_F(UpgradeManagerTest, AManagerPlacedInAHierarchyIsFoundBeforeItWakes)
{
    Engine::World::Get().Reset();
    // Clears the world with the fixture's manager in it; otherwise Instance could answer with that
    // one.
    m_services.reset();
    // The old services are released on the line above, because a plain assignment would build the
    // new ones while the old still existed.
    m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs);
    Engine::GameObject* model = Engine::GameObject::CreateIn(Engine::World::TemplateScene(), "Managers");
    // Added ahead of the manager so that in the copy its Awake runs first and has to find a
    // manager that is not awake yet.
    model->AddComponent<EarlyUpgradeManagerCaller>();
    model->AddComponent<UpgradeManager>();
    Engine::GameObject* copy = Engine::Instantiate(model);
    UpgradeManager* placed = copy->GetComponent<UpgradeManager>();
    EXPECT_EQ(copy->GetComponent<EarlyUpgradeManagerCaller>()->m_found, placed);
    EXPECT_EQ(UpgradeManager::Instance(), placed);
    EXPECT_FALSE(placed->IsBeingDestroyed()) << "its own wake-up keeps it";
    EXPECT_TRUE(placed->Register("speed", MakeData(1, 1, 1, 1), 0));
}

TEST_F(UpgradeManagerTest, AnUnregisteredNameIsAnErrorWithNeutralResults)
{
    EXPECT_EQ(m_manager->GetLevel("nothing"), 0);
    // An unknown upgrade gets the price that cannot be paid, not 0, which would read as free.
    EXPECT_EQ(m_manager->GetCost("nothing", -1, 1.0f), UpgradeData::UNAFFORDABLE_COST);
    EXPECT_FLOAT_EQ(m_manager->GetValue("nothing", -1), 0.0f);
    EXPECT_FALSE(m_manager->Upgrade("nothing", false, "", 1.0f));
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "'nothing'"));
    EXPECT_TRUE(m_manager->AreAllHintsActive()) << "no upgrade, so every hint is on";
}

TEST_F(UpgradeManagerTest, APurchaseRaisesTheLevelAnnouncesItAndReportsItWithin32Bits)
{
    m_manager->Register("speed", MakeData(100, 50, 1, 1), 0);
    std::vector<std::string> upgraded;
    UpgradeManager::UpgradeUpgraded.Subscribe([&](const std::string& name) { upgraded.push_back(name); });
    // 2^40 is far above the 32-bit maximum, so the balance in the report has to be clamped and not
    // cut to its low bits.
    SetCoins(int64_t{1} << 40); // reported as the top of the 32-bit range

    EXPECT_TRUE(m_manager->Upgrade("speed", false, "", 1.0f));
    // The second argument marks a video reward: the level rises as with coins, but the reported
    // price is 0.
    EXPECT_TRUE(m_manager->Upgrade("speed", true, "", 1.0f));
    EXPECT_EQ(m_manager->GetLevel("speed"), 2);
    EXPECT_EQ(Core().GetInt(UpgradeManager::UPGRADE_LEVEL_KEY, -1, "speed"), 2);
    EXPECT_EQ(upgraded, (std::vector<std::string>{"speed", "speed"}));
    EXPECT_EQ(m_manager->GetLastUpgradeType(), "speed");

    // Holds pointers into the recorded events, so they are read before the manager is called
    // again.
    std::vector<const MWAnalytics::Analytics::BaseSchema*> reports;
    for (const auto& record : Records())
        if (record.EventName() == UpgradeManager::UPGRADES_EVENT)
            reports.push_back(&record);
    ASSERT_EQ(reports.size(), 2u);
    // A missing key gives -1, which fails the comparison with a readable number instead of
    // following a null pointer.
    const auto Int = [](const MWAnalytics::Analytics::BaseSchema* r, const char* key)
    { return r->FindValue(key) ? *r->FindValue(key)->AsInt32() : -1; };
    EXPECT_EQ(*reports[0]->FindValue("generic_string_0")->AsString(), "speed");
    EXPECT_EQ(*reports[0]->FindValue("generic_bool_0")->AsBool(), false);
    EXPECT_EQ(Int(reports[0], "generic_int_0"), 1);
    EXPECT_EQ(Int(reports[0], "generic_int_1"), 100);
    EXPECT_EQ(Int(reports[0], "generic_int_2"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(*reports[1]->FindValue("generic_bool_0")->AsBool(), true);
    EXPECT_EQ(Int(reports[1], "generic_int_1"), 0) << "a video reward costs nothing";

    // Only the name of the last upgrade clears the memory of it; any other name leaves it as it
    // was.
    m_manager->LastUpgradePurchasedForVideo("other");
    EXPECT_EQ(m_manager->GetLastUpgradeType(), "speed");
    m_manager->LastUpgradePurchasedForVideo("speed");
    EXPECT_EQ(m_manager->GetLastUpgradeType(), "");

    m_manager->ResetAll();
    EXPECT_EQ(m_manager->GetLevel("speed"), 0);
    // The default of -1 shows that 0 was really written and the key not just removed.
    EXPECT_EQ(Core().GetInt(UpgradeManager::UPGRADE_LEVEL_KEY, -1, "speed"), 0);
}

TEST_F(UpgradeManagerTest, DecayStepsUntilTheMinimumAndIsSavedAtOnce)
{
    // The value is 2 at every level, so the changes below come from decay alone: 2 - 0.5 = 1.5,
    // then 1.0, where the minimum of 1 holds it.
    UpgradeData* data = MakeData(10, 0, 2, 0);
    const MWGameplay::UpgradeDecayData decay{.minValue = 1, .maxValue = 5, .enabled = true, .decay = 0.5f};
    data->SetDecaySettings(&decay);
    m_manager->Register("shield", data, 0);

    std::vector<float> values;
    for (int step = 0; step < 4; ++step)
    {
        m_manager->TryDecay("shield");
        values.push_back(m_manager->GetValue("shield", -1));
    }
    EXPECT_EQ(values, (std::vector<float>{1.5f, 1.0f, 1.0f, 1.0f}));

    Restart(); // nothing else saved the store: the decay steps did
    m_manager->Register("shield", data, 0);
    // The value must come back as 1.0 and not as the undecayed 2.
    EXPECT_FLOAT_EQ(m_manager->GetValue("shield", -1), 1.0f);
    EXPECT_FLOAT_EQ(Core().GetFloat(UpgradeManager::UPGRADE_DECAY_KEY, -1, "shield"), 1.0f);
}

TEST_F(UpgradeManagerTest, OfflineEarningsForAbsencesAroundTheMinimumTheCapAndABackwardClock)
{
    RegisterOffline();
    struct Case
    {
        int64_t away;
        std::optional<int64_t> paid; // none: no pop-up
    };
    // 60 s is still too short and 61 s pays one whole minute, 8 coins. Three hours are 180 minutes
    // but count as 120, which gives 960.
    const Case cases[] = {
        {0, std::nullopt}, {59, std::nullopt},  {60, std::nullopt},
        {61, 8},           {3 * 3600, 120 * 8}, {-500, std::nullopt}, // the clock was set back
    };
    for (const Case& c : cases)
    {
        // Writes a fresh stamp for each case, so no case depends on what the one before left
        // behind.
        Core().SetInt(UpgradeManager::WHILE_AWAY_TIME_STAMP_KEY, static_cast<int32_t>(m_now - c.away));
        m_manager->CheckOfflineEarnings();
        OfflineEarningsPopUp* popUp = ShownPopUp();
        EXPECT_EQ(popUp != nullptr, c.paid.has_value()) << "away " << c.away << " s";
        if (popUp && c.paid)
        {
            EXPECT_EQ(popUp->Amount(), *c.paid) << "away " << c.away << " s";
            m_manager->CheckOfflineEarnings();
            EXPECT_EQ(ShownPopUp(), popUp) << "no second pop-up while one shows";
            // Ends the pop-up without a payout. While it showed, the next case would get no pop-up
            // of its own.
            Engine::DestroyImmediate(popUp->GetGameObject());
            EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
        }
    }
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

TEST_F(UpgradeManagerTest, AMissingStampPaysNothingAndAPauseSavesTheStampAtOnce)
{
    RegisterOffline();
    m_manager->Configure();
    EXPECT_EQ(ShownPopUp(), nullptr) << "no stamp yet";
    Engine::Application::SetPaused(true);

    Restart(); // a kill in the background: only what was saved survives
    RegisterOffline();
    // The clock has not moved since the pause, so 0 means the stamp was read back from the saved
    // store.
    EXPECT_EQ(m_manager->SecondsAway(), 0);
    // 150 s hold two whole minutes, hence 2 * 8 = 16.
    m_now += 2 * 60 + 30;
    m_manager->Configure();
    ASSERT_NE(ShownPopUp(), nullptr);
    EXPECT_EQ(ShownPopUp()->Amount(), 2 * 8);
}

TEST_F(UpgradeManagerTest, EarningsNotYetCollectedAreOfferedAgainAfterTheNextAbsence)
{
    RegisterOffline();
    const int64_t left = m_now;
    Core().SetInt(UpgradeManager::WHILE_AWAY_TIME_STAMP_KEY, static_cast<int32_t>(left));
    m_now += 600;
    m_manager->Configure();
    ASSERT_NE(ShownPopUp(), nullptr);
    // The waiting pop-up keeps this pause from renewing the stamp, or the first 600 s would be
    // lost.
    Engine::Application::SetPaused(true); // gone again without collecting
    m_now += 600;
    Engine::Application::SetPaused(false);
    EXPECT_EQ(m_manager->SecondsAway(), 1200) << "the stamp of the first absence stays";
    ShownPopUp()->OnButtonSelection(VideoEarningsButtons::ButtonTypePressed::COLLECT);
    // The amount was fixed when the pop-up opened, at 10 minutes, though 20 have passed by now.
    // The payout then renews the stamp, which brings the time away to 0.
    EXPECT_EQ(Bank().Money(), 10 * 8) << "the pop-up pays what it showed";
    EXPECT_EQ(m_manager->SecondsAway(), 0);
}

TEST_F(UpgradeManagerTest, StampsPast2038AreKeptAndReadBackIn64Bits)
{
    RegisterOffline();
    m_manager->Configure();
    // Stored in a signed 32-bit integer, 2^31 + 1000 turns into -2147482648. Reading the same bits
    // as unsigned restores it, so the 600 s that follow are measured correctly.
    m_now = (int64_t{1} << 31) + 1000; // beyond the signed 32-bit seconds
    m_manager->ResetOfflineTime();
    EXPECT_LT(Core().GetInt(UpgradeManager::WHILE_AWAY_TIME_STAMP_KEY, 0), 0) << "kept as unsigned bits";
    m_now += 600;
    EXPECT_EQ(m_manager->SecondsAway(), 600);
}

TEST_F(UpgradeManagerTest, QuitWritesTheStampWhenOfflineEarningsAreOn)
{
    RegisterOffline();
    m_manager->Configure();
    // Quitting has to write the stamp by itself, as no pause comes before it here.
    Engine::Application::NotifyQuitting();
    m_now += 100;
    EXPECT_EQ(m_manager->SecondsAway(), 100);

    m_manager->EnableOfflineEarnings(false);
    EXPECT_FALSE(m_manager->HasOfflineEarnings());
    // Switching back on needs no second registration.
    m_manager->EnableOfflineEarnings(true);
    EXPECT_TRUE(m_manager->HasOfflineEarnings());
}
} // namespace
