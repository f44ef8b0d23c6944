// The sound switch: it shows the music setting, and a press turns music and sound effects
// together to the opposite of the music setting, saved; without the audio service it reads on.

#include "support/TestWorld.h"

#include "framework/core/Audio/AudioRig.h"
#include "framework/gameplay/Widgets/SoundToggleWidget.h"
#include "platform/scene/GameObject.h"

namespace
{
using MWGameplay::SoundToggleWidget;

class SoundToggleWidgetTest : public Squad::Testing::TestWorld
{
protected:
    SoundToggleWidget* Make()
    {
        Engine::GameObject* toggle = Engine::GameObject::Create("Sound");
        m_on = Engine::GameObject::Create("On");
        m_off = Engine::GameObject::Create("Off");
        m_on->GetTransform()->SetParent(toggle->GetTransform());
        m_off->GetTransform()->SetParent(toggle->GetTransform());
        auto* widget = toggle->AddComponent<SoundToggleWidget>();
        widget->SetObjects(m_on, m_off);
        return widget;
    }
    Engine::GameObject* m_on = nullptr;
    Engine::GameObject* m_off = nullptr;
};

TEST_F(SoundToggleWidgetTest, APressTurnsMusicAndEffectsTogetherAndTheVisualsFollow)
{
    Squad::Testing::AudioRig audio(m_prefs);
    MWCore::AudioAccess& access = audio.Access();
    access.SetSFXEnabled(false); // out of step with the music: the music decides
    SoundToggleWidget* widget = Make();
    Frame();
    EXPECT_TRUE(m_on->ActiveSelf());
    EXPECT_FALSE(m_off->ActiveSelf());

    widget->OnMusicTooglePressed();
    EXPECT_FALSE(access.MusicEnabled());
    EXPECT_FALSE(access.SFXEnabled());
    EXPECT_FALSE(m_on->ActiveSelf());
    EXPECT_TRUE(m_off->ActiveSelf());

    widget->OnMusicTooglePressed();
    EXPECT_TRUE(access.MusicEnabled());
    EXPECT_TRUE(access.SFXEnabled());
    EXPECT_TRUE(m_on->ActiveSelf());
    EXPECT_FALSE(m_off->ActiveSelf());
}

TEST_F(SoundToggleWidgetTest, WithoutTheAudioServiceTheSwitchReadsOn)
{
    SoundToggleWidget* widget = Make();
    Frame();
    widget->OnMusicTooglePressed();
    EXPECT_TRUE(m_on->ActiveSelf());
    EXPECT_FALSE(m_off->ActiveSelf());
}

} // namespace
