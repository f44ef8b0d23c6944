// The automatic click: a press that selects a button plays the AutoButton sound on the effects
// channel, unless the button is tagged to stay silent, effects are off, or nothing was selected.

#include "AudioRig.h"

#include "platform/ui/UiTestWorld.h"

#include "framework/core/Audio/AudioAutoButton.h"
#include "framework/core/Audio/AudioManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class AudioAutoButtonTest : public Squad::Testing::UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        m_rig = std::make_unique<Squad::Testing::AudioRig>(m_prefs);
        m_rig->Sounds().AutoButton = m_rig->MakeSound(1.0f);
        Engine::InputSystem::Get().AddSource(&m_input);
        Engine::GameObject::Create("Audio")->AddComponent<MWAudio::AudioAutoButton>();
        Engine::GameObject* canvas = MakeCanvas("Canvas")->GetGameObject();
        m_button =
            MakeImage("Play", canvas, Engine::Vector2(0.0f), Engine::Vector2(200, 80))->GetGameObject();
        m_button->AddComponent<Engine::Button>();
        Frame(); // lays the canvas out
    }
    void TearDown() override
    {
        Engine::InputSystem::Get().RemoveSource(&m_input);
        UiTestWorld::TearDown();
    }

    // Clicks heard for one press at `where`, held for a few frames.
    size_t ClicksForPressAt(Engine::Vector2 where)
    {
        const size_t before = Engine::AudioSystem::Get().Voices().ActiveCount();
        const int64_t frame = Engine::Time::FrameCount() + 1;
        m_input.PointerDown(frame, 0, where);
        m_input.PointerUp(frame + 3, 0, where);
        Frames(5);
        return Engine::AudioSystem::Get().Voices().ActiveCount() - before;
    }

    static constexpr Engine::Vector2 CENTRE{540.0f, 960.0f};
    std::unique_ptr<Squad::Testing::AudioRig> m_rig;
    Engine::ScriptedInputSource m_input;
    Engine::GameObject* m_button = nullptr;
};

TEST_F(AudioAutoButtonTest, APressedButtonClicksOnceUnlessTaggedToStaySilent)
{
    EXPECT_EQ(ClicksForPressAt(CENTRE), 1u);
    EXPECT_EQ(ClicksForPressAt(Engine::Vector2(20.0f, 20.0f)), 0u)
        << "a press on empty space selects nothing";

    m_button->SetTag(std::string(MWAudio::AudioAutoButton::DONT_TRIGGER_AUTO_SOUND_TAG));
    EXPECT_EQ(ClicksForPressAt(CENTRE), 0u);
}

TEST_F(AudioAutoButtonTest, NoClickWithEffectsOffOrWithoutTheSound)
{
    m_rig->Manager().SetSFXEnabled(false);
    EXPECT_EQ(ClicksForPressAt(CENTRE), 0u);

    m_rig->Manager().SetSFXEnabled(true);
    m_rig->Sounds().AutoButton = MWAudio::AudioClipReference{};
    EXPECT_EQ(ClicksForPressAt(CENTRE), 0u);
}

} // namespace
