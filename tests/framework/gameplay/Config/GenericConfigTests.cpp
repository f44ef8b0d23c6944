// GenericConfig<T>: where the asset is looked for, that it is loaded once, writing the
// instance, and what readers get when the asset is missing or broken.

#include "support/ScratchDir.h"
#include "support/TestWorld.h"

#include "framework/gameplay/Config/GenericConfig.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ComponentRegistry.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

class SampleTuning : public MWGameplay::GenericConfig<SampleTuning>
{
public:
    void Reflect(Engine::Fields& fields) override
    {
        GenericConfig::Reflect(fields);
        fields.Field("m_speed", m_speed);
    }
    float m_speed = 6.0f;
};

class OtherSettings : public Engine::SettingsAsset
{
};

class GenericConfigTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::ComponentRegistry::RegisterSettings<SampleTuning>("SampleTuning");
        Engine::ComponentRegistry::RegisterSettings<OtherSettings>("OtherSettings");
        std::filesystem::create_directories(m_root / "Resources/Configs");
        Engine::AssetDatabase::SetRoot(m_root.Path());
    }
    void TearDown() override
    {
        Engine::AssetDatabase::SetDefaultRoot();
        TestWorld::TearDown();
    }
    void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(m_root / ("Resources/" + path + ".asset.json")) << text;
    }
    void WriteSpeed(const std::string& path, float speed)
    {
        Write(path, R"({ "type": "SampleTuning", "fields": { "m_speed": )" + std::to_string(speed) + " } }");
    }

    Engine::Testing::ScratchDir m_root;
};

TEST_F(GenericConfigTest, TheAssetIsFoundByTheTypeNameOrInTheOlderFolder)
{
    EXPECT_EQ(SampleTuning::TypeName(), "SampleTuning");
    for (const std::string path : {"SampleTuning", "Configs/SampleTuning"})
    {
        SCOPED_TRACE(path);
        WriteSpeed(path, 9.0f);
        SampleTuning& tuning = SampleTuning::Instance();
        EXPECT_EQ(tuning.m_speed, 9.0f);
        EXPECT_EQ(tuning.ResourcePath(), path);
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
        std::filesystem::remove(m_root / ("Resources/" + path + ".asset.json"));
        World().Reset(); // forgets the instance with the resource cache
    }
}

// A second read neither loads nor looks again: an asset added at the first path afterwards is
// not seen.
TEST_F(GenericConfigTest, TheInstanceIsLoadedOnce)
{
    WriteSpeed("Configs/SampleTuning", 3.0f);
    SampleTuning* first = &SampleTuning::Instance();
    WriteSpeed("SampleTuning", 4.0f);
    EXPECT_EQ(&SampleTuning::Instance(), first);
    EXPECT_EQ(SampleTuning::Instance().m_speed, 3.0f);
}

TEST_F(GenericConfigTest, WritingTheInstanceReplacesItUntilItIsGone)
{
    WriteSpeed("SampleTuning", 2.0f);
    {
        SampleTuning custom;
        custom.m_speed = 11.0f;
        SampleTuning::SetInstance(&custom);
        EXPECT_EQ(&SampleTuning::Instance(), &custom);
    }
    EXPECT_EQ(SampleTuning::Instance().m_speed, 2.0f); // the written one is gone: loaded again
    SampleTuning::SetInstance(nullptr);
    EXPECT_EQ(SampleTuning::Instance().m_speed, 2.0f);
}

// Readers never fail: they get a default-made instance, and one error names both paths.
TEST_F(GenericConfigTest, AMissingAssetGivesTheDefaultsWithOneError)
{
    SampleTuning* first = &SampleTuning::Instance();
    EXPECT_EQ(first->m_speed, 6.0f);
    EXPECT_EQ(&SampleTuning::Instance(), first);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 1u);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "'SampleTuning' or 'Configs/SampleTuning'"));
}

// A file that is there but unusable is reported by name; the next path still counts.
TEST_F(GenericConfigTest, AnUnusableFileIsReportedAndTheNextPathTried)
{
    struct Case
    {
        const char* text;
        const char* reported;
    };
    const Case cases[] = {
        {"{ not json", "SampleTuning.asset.json"},
        {R"({ "type": "OtherSettings" })", "is a OtherSettings settings asset, not a SampleTuning"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Write("SampleTuning", c.text);
        WriteSpeed("Configs/SampleTuning", 7.0f);
        EXPECT_EQ(SampleTuning::Instance().m_speed, 7.0f);
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 1u);
        EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, c.reported));
        World().Reset();
        m_log.Clear();
    }
}

TEST_F(GenericConfigTest, ValidateDirectoryCreatesAMissingFolder)
{
    const std::filesystem::path folder = m_root / "Authoring/Resources/Configs";
    EXPECT_TRUE(SampleTuning::ValidateDirectory(folder.string()));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(SampleTuning::ValidateDirectory(folder.string())); // already there

    std::ofstream(m_root / "plain-file") << "x";
    EXPECT_FALSE(SampleTuning::ValidateDirectory((m_root / "plain-file/Configs").string()));
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "plain-file/Configs"));
}

} // namespace
