// Interface sounds, the settings switches, haptics and the music.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/localization.h"
#include "engine/services/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/feedback/ui_sound_manager.h"
#include "game/feedback/vibration_manager.h"
#include "game/persistence/persist_data.h"
#include "game/ui/game_music.h"
#include "game/ui/settings_button.h"
#include "game/ui/sound_on_click.h"
#include "game/ui/ui_sound_clips.h"
#include "game/ui/ui_sound_rig.h"
#include "support/test_world.h"

namespace {

using engine::AudioMixer;
using engine::HapticKind;

// Follows each setting from the saved data through the managers to the mixer, the haptics service
// and the look of its switch, and checks which source and clip each sound uses. StartCity loads
// the settings and returns the live model; a test may change it before the sound manager is
// created, and the next frame applies it. Results are mostly read from the shared mixer, haptics
// and audio services. Restart ends a session, to show what the save keeps or to give the next case
// a fresh start.
class SoundSettingsTest : public depot::testing::TestWorld {
 protected:
  // The first objects of a city scene, with the saved settings loaded.
  GameSettingModel& StartCity() {
    engine::GameObject::Create("GameManager")->AddComponent<GameHandler>();
    engine::GameObject::Create("PersistData")->AddComponent<PersistData>();
    // The reference points into the loaded game data, so after a Restart a test has to call
    // StartCity again and not use the old one.
    return *PersistData::instance->GameData->GameSettings;
  }
  static float Db(const char* name) {
    // A level no test expects, so a failed lookup cannot pass for a real value.
    float db = 12345;
    EXPECT_TRUE(AudioMixer::Main().GetFloat(name, db));
    return db;
  }
  // Builds a complete switch with distinct sprites and colours for its two states. The fields are
  // set after the component is added, so a test runs a frame before it relies on the look or the
  // tap.
  SettingsButton* Switch(SettingsButton::Effect effect, SettingsButton::AppearanceOnToggle style) {
    auto* o = engine::GameObject::Create("SettingsSwitch");
    o->AddComponent<engine::Image>();
    o->AddComponent<engine::Button>();
    auto* b = o->AddComponent<SettingsButton>();
    b->effect = effect;
    b->AppearanceStyle = style;
    b->onSprite = "check";
    b->offSprite = "cross";
    b->onColor = engine::Color::Rgb(0x00ff00);
    b->offColor = engine::Color::Rgb(0xff0000);
    auto* label = engine::GameObject::Create("OnOff", &o->transform())->AddComponent<engine::Text>();
    b->onOffText = engine::LocalizeLabel(label, "on");
    return b;
  }
  // Returns the first playing source in a fixed order, the manager's own one first. It names the
  // only playing source just when the others were stopped before, hence StopAll after each case.
  static engine::AudioSource* Playing(UI_SoundManager& m) {
    for (engine::AudioSource* s :
         {m.ownSource(), m.LevelUp.Get(), m.Coins.Get(), m.Unlock.Get(), m.Build.Get(), m.Horn.Get()})
      if (s && s->isPlaying()) return s;
    return nullptr;
  }
  // Unlike Playing it does not skip missing sources, so the manager must have all of them.
  static void StopAll(UI_SoundManager& m) {
    for (engine::AudioSource* s :
         {m.ownSource(), m.LevelUp.Get(), m.Coins.Get(), m.Unlock.Get(), m.Build.Get(), m.Horn.Get()})
      s->Stop();
  }
};

TEST_F(SoundSettingsTest, TheManagerAppliesTheSavedSwitchesWhenTheSceneStarts) {
  struct Case {
    bool music, sfx, haptics;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, true}, {false, false, false}};
  for (auto c : cases) {
    GameSettingModel& s = StartCity();
    // Changed after the load but before the manager's first frame, which is when the saved
    // switches take effect.
    s.Music = c.music;
    s.SoundFx = c.sfx;
    s.HapticFeedBack = c.haptics;
    UiSoundRig::CreateManager();
    Frames(1);
    // On means 0 dB, the unchanged level. Off means -80 dB, a factor of 10^(-80/20) = 0.0001, and
    // further down this level is expected to render as exact silence.
    EXPECT_EQ(Db("VolMusic"), c.music ? 0.0f : -80.0f);
    EXPECT_EQ(Db("VolSFX"), c.sfx ? 0.0f : -80.0f);
    EXPECT_EQ(engine::Haptics::Get().enabled(), c.haptics);
    // The mixer and the haptics service keep their state between passes, so each case begins in a
    // new session.
    Restart();
  }
}

TEST_F(SoundSettingsTest, TurningMusicOffIsImmediateSavedAndHoldsAfterARestart) {
  GameSettingModel& s = StartCity();
  ASSERT_TRUE(s.Music);  // a new game has every switch on
  UiSoundRig::CreateManager();
  SettingsButton* music = Switch(SettingsButton::Effect::Music, SettingsButton::AppearanceOnToggle::SpriteChange);
  Frames(1);
  EXPECT_EQ(Db("VolMusic"), 0.0f);
  music->GetComponent<engine::Button>()->Click();
  // No frame runs after the tap, so the tap itself has to change the mixer.
  EXPECT_EQ(Db("VolMusic"), -80.0f);
  EXPECT_FALSE(s.Music);
  EXPECT_TRUE(Logged("Music setting is opposite now"));
  EXPECT_EQ(Db("VolSFX"), 0.0f);  // the other switches are untouched
  Restart();
  EXPECT_EQ(Db("VolMusic"), 0.0f);  // a fresh mixer ...
  StartCity();
  // The test never asks for a save, so the switched-off music must have been written by the tap or
  // at the end of the session.
  EXPECT_FALSE(PersistData::instance->GameData->GameSettings->Music);
  UiSoundRig::CreateManager();
  Frames(1);
  EXPECT_EQ(Db("VolMusic"), -80.0f);  // ... set from the save when the scene starts
}

TEST_F(SoundSettingsTest, EachSwitchFlipsItsOwnSettingAndClicks) {
  GameSettingModel& s = StartCity();
  UI_SoundManager* m = UiSoundRig::CreateManager();
  SettingsButton* sfx = Switch(SettingsButton::Effect::SFX, SettingsButton::AppearanceOnToggle::SpriteChange);
  SettingsButton* haptic =
      Switch(SettingsButton::Effect::HapticFeedback, SettingsButton::AppearanceOnToggle::SpriteChange);
  Frames(1);
  // Called directly instead of through a tap; the flip, the mixer level and the click sound all
  // come from this one call.
  sfx->changeSettingToOpposite();
  EXPECT_FALSE(s.SoundFx);
  EXPECT_EQ(Db("VolSFX"), -80.0f);
  EXPECT_TRUE(Logged("SFX setting is opposite now"));
  EXPECT_EQ(m->ownSource()->clip, UiSoundClips::Get().ButtonClick);
  // The effects group was muted a moment ago, yet the source counts as playing, because muting
  // acts on the mixer and not on the source.
  EXPECT_TRUE(m->ownSource()->isPlaying());
  haptic->changeSettingToOpposite();
  EXPECT_FALSE(s.HapticFeedBack);
  EXPECT_FALSE(engine::Haptics::Get().enabled());
  EXPECT_TRUE(Logged("Haptic setting is opposite now"));
  // The second flip brings the effects back, and the music setting must have stayed as it was
  // through all three.
  sfx->changeSettingToOpposite();
  EXPECT_TRUE(s.SoundFx);
  EXPECT_EQ(Db("VolSFX"), 0.0f);
  EXPECT_TRUE(s.Music);
}

TEST_F(SoundSettingsTest, TheLookFollowsTheSettingAndEqualColoursAlwaysReadOn) {
  GameSettingModel& s = StartCity();
  s.Music = false;
  SettingsButton* sprite = Switch(SettingsButton::Effect::Music, SettingsButton::AppearanceOnToggle::SpriteChange);
  SettingsButton* colour = Switch(SettingsButton::Effect::Music, SettingsButton::AppearanceOnToggle::ColorChange);
  SettingsButton* same = Switch(SettingsButton::Effect::Music, SettingsButton::AppearanceOnToggle::ColorChange);
  // With equal colours the image cannot show the state. The label then reads "on" even though
  // Music is false.
  same->offColor = same->onColor;
  Frames(1);
  auto label = [](SettingsButton* b) { return b->onOffText->term(); };
  EXPECT_EQ(sprite->GetComponent<engine::Image>()->sprite, "cross");
  EXPECT_EQ(label(sprite), "off");
  EXPECT_EQ(colour->GetComponent<engine::Image>()->color, colour->offColor);
  EXPECT_EQ(label(colour), "off");
  EXPECT_EQ(label(same), "on");
  s.Music = true;
  // The setting was written straight into the model, so each switch is told to redraw itself.
  for (auto* b : {sprite, colour, same}) b->setButtonSprites();
  EXPECT_EQ(sprite->GetComponent<engine::Image>()->sprite, "check");
  EXPECT_EQ(label(sprite), "on");
  EXPECT_EQ(label(colour), "on");
  EXPECT_EQ(engine::Localization::Translate(label(sprite)), "On");
}

TEST_F(SoundSettingsTest, ASavedHapticsOffHoldsInEveryScene) {
  StartCity().HapticFeedBack = false;
  engine::Haptics::Get().SetEnabled(true);  // as a previous scene might have left it
  auto* vib = engine::GameObject::Create("Vibration")->AddComponent<VibrationManager>();
  UiSoundRig::CreateManager();
  // The manager's first frame applies the saved setting and overrides the service's enabled state
  // from above.
  Frames(1);
  vib->TriggerSelection();
  vib->TriggerSuccess();
  EXPECT_TRUE(engine::Haptics::Get().played().empty());
  // The device's plain vibration is not the haptics service's.
  vib->TriggerDefault();
  // The list holds this one entry, which also confirms that the selection and success calls before
  // it left nothing behind.
  EXPECT_EQ(engine::Haptics::Get().played(), std::vector<HapticKind>{HapticKind::DeviceVibrate});
}

TEST_F(SoundSettingsTest, PlaySoundUsesTheSourceOfEachSound) {
  StartCity();
  UI_SoundManager* m = UiSoundRig::CreateManager();
  Frames(1);
  const UiSoundClips& clips = UiSoundClips::Get();
  struct Case {
    UISound sound;
    engine::AudioSource* source;
    engine::AudioClipPtr clip;
  } cases[] = {
      {UISound::DialogPopUp, m->ownSource(), clips.DialogPopUp},
      {UISound::DialogClose, m->ownSource(), clips.DialogClose},
      {UISound::ButtonClick, m->ownSource(), clips.ButtonClick},
      {UISound::LevelUp, m->LevelUp.Get(), clips.LevelUp},
      {UISound::Coins, m->Coins.Get(), clips.Coins},
      {UISound::Unlock, m->Unlock.Get(), clips.Unlock},
      {UISound::Build, m->Build.Get(), clips.Build},
  };
  // Each sound is played alone, so a sound sent to the wrong source shows up as a different
  // pointer, and a wrong clip on the right source is caught by the second check.
  for (const auto& c : cases) {
    m->PlaySound(c.sound);
    EXPECT_EQ(Playing(*m), c.source) << static_cast<int>(c.sound);
    EXPECT_EQ(c.source->clip, c.clip) << static_cast<int>(c.sound);
    StopAll(*m);
  }
  // The own source is routed like the level-up source, and every clip
  // reaches the effects group.
  EXPECT_EQ(m->ownSource()->outputAudioMixerGroup, m->LevelUp->outputAudioMixerGroup);
  EXPECT_EQ(m->ownSource()->outputAudioMixerGroup->name, "SFX");
  // Neither number stands for a sound with a source, so the calls must return without starting
  // one.
  m->PlaySound(static_cast<UISound>(8));
  m->PlaySound(static_cast<UISound>(-1));
  EXPECT_EQ(Playing(*m), nullptr);
}

TEST_F(SoundSettingsTest, ClickAndHornPitchesAreDrawnInTheirRangesAndDialogsPlayAtOne) {
  StartCity();
  UI_SoundManager* m = UiSoundRig::CreateManager();
  Frames(1);
  // Holds clip pointers, so repeated draws collapse and the size at the end is the number of
  // different horns heard.
  std::set<const engine::AudioClip*> horns;
  // Enough draws to meet every horn. With three equally likely clips, the chance of missing a
  // given one is (2/3)^200, about 10^-35.
  for (int i = 0; i < 200; ++i) {
    m->PlaySound(UISound::ButtonClick);
    EXPECT_GE(m->ownSource()->pitch, 0.3f);
    EXPECT_LE(m->ownSource()->pitch, 0.55f);
    m->PlaySound(UISound::Horn);
    EXPECT_GE(m->Horn->pitch, 0.7f);
    EXPECT_LE(m->Horn->pitch, 1.2f);
    horns.insert(m->Horn->clip.get());
  }
  EXPECT_EQ(horns.size(), m->HornSounds.size());
  m->PlaySound(UISound::DialogPopUp);
  // Dialogs share the source whose pitch the clicks just changed, so it has to be set back to 1 or
  // the dialog would sound at a click's low pitch.
  EXPECT_EQ(m->ownSource()->pitch, 1.0f);
}

TEST_F(SoundSettingsTest, ASecondManagerDestroysItsOwnObject) {
  StartCity();
  UI_SoundManager* first = UiSoundRig::CreateManager();
  UI_SoundManager* second = UiSoundRig::CreateManager();
  // The second call hands back the running manager, so callers can keep using whichever pointer
  // they get.
  EXPECT_EQ(second, first);
  Frames(1);
  EXPECT_EQ(UI_SoundManager::instance.Get(), first);
  EXPECT_EQ(engine::FindObjectsOfType<UI_SoundManager>().size(), 1u);
  // The static call finds the manager through the shared instance, which must still be the first
  // one.
  UI_SoundManager::Play(UISound::Coins);
  EXPECT_TRUE(first->Coins->isPlaying());
}

TEST_F(SoundSettingsTest, AMutedEffectsGroupSilencesTheInterfaceSounds) {
  GameSettingModel& s = StartCity();
  s.SoundFx = false;
  UI_SoundManager* m = UiSoundRig::CreateManager();
  Frames(1);
  m->PlaySound(UISound::Coins);
  std::vector<float> out(2048);
  // Pulls the mixed output directly, so the check hears what passes the muted group and not the
  // state of the source.
  engine::Audio::Get().Render(out.data(), 2048);
  for (float x : out) ASSERT_EQ(x, 0.0f);
  EXPECT_TRUE(m->Coins->isPlaying());  // still playing, just not heard
}

TEST_F(SoundSettingsTest, SoundOnClickPlaysItsClipAtARandomPitchWhenAsked) {
  auto* o = engine::GameObject::Create("Button");
  auto* button = o->AddComponent<engine::Button>();
  auto* click = o->AddComponent<SoundOnClick>();
  click->clip = UiSoundClips::Get().DialogPopUp;
  Frames(1);
  button->Click();
  EXPECT_TRUE(click->source()->isPlaying());
  // Without the flag the pitch is exactly 1.
  EXPECT_EQ(click->source()->pitch, 1.0f);
  // Set after the component has started, so the flag must be read at each tap. The pitch is then
  // drawn between 0.8 and 1.2.
  click->RandomPitch = true;
  for (int i = 0; i < 100; ++i) {
    button->Click();
    EXPECT_GE(click->source()->pitch, 0.8f);
    EXPECT_LE(click->source()->pitch, 1.2f);
  }
  EXPECT_EQ(click->source()->clip, UiSoundClips::Get().DialogPopUp);
}

TEST_F(SoundSettingsTest, VibrationOperationsPlayTheirKindsAndOneManagerLives) {
  // No city is started here, so no saved setting is applied and the service lets the kinds through
  // as it stands.
  auto* first = UiSoundRig::CreateVibration();
  EXPECT_EQ(UiSoundRig::CreateVibration(), first);
  // The rig would return the existing manager, so a rival is added by hand on an object of its
  // own; within a frame only the first may remain.
  auto* dup = engine::GameObject::Create("Vibration2")->AddComponent<VibrationManager>();
  Frames(1);
  EXPECT_EQ(VibrationManager::instance.Get(), first);
  EXPECT_EQ(engine::FindObjectsOfType<VibrationManager>().size(), 1u);
  (void)dup;
  EXPECT_EQ(engine::Haptics::Get().platform(), "iOS");
  first->TriggerDefault();
  first->TriggerVibrate();
  first->TriggerSelection();
  first->TriggerSuccess();
  first->TriggerWarning();
  first->TriggerFailure();
  first->TriggerLightImpact();
  first->TriggerMediumImpact();
  first->TriggerHeavyImpact();
  // One entry per call, in the order of the calls above; a new trigger has to be added at the same
  // place in both.
  const std::vector<HapticKind> expected{HapticKind::DeviceVibrate, HapticKind::Vibrate,      HapticKind::Selection,
                                         HapticKind::Success,       HapticKind::Warning,      HapticKind::Failure,
                                         HapticKind::LightImpact,   HapticKind::MediumImpact, HapticKind::HeavyImpact};
  EXPECT_EQ(engine::Haptics::Get().played(), expected);
  EXPECT_TRUE(Logged("haptics: light impact"));
}

TEST_F(SoundSettingsTest, OneMusicPlaysOnAndASecondNeverStarts) {
  GameMusic* music = UiSoundRig::CreateMusic();
  auto* source = music->GetComponent<engine::AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->outputAudioMixerGroup->name, "Music");
  // A scene that carries its own music object: it must not double the music.
  auto* o = engine::GameObject::Create("GameMusic");
  // The component is added before its source, and no frame has run when the source is checked, so
  // the second music must be silent from the start and not just stopped later.
  o->AddComponent<GameMusic>();
  auto* extra = o->AddComponent<engine::AudioSource>();
  extra->clip = UiSoundClips::Get().Music;
  EXPECT_FALSE(extra->isPlaying());
  Frames(1);
  EXPECT_EQ(GameMusic::instance.Get(), music);
  EXPECT_EQ(engine::FindObjectsOfType<GameMusic>(true).size(), 1u);
  // Asking the rig again returns the running music and does not start it over.
  EXPECT_EQ(UiSoundRig::CreateMusic(), music);
  Seconds(20);  // longer than the loop
  EXPECT_TRUE(source->isPlaying());
  AudioMixer::Main().SetFloat("VolMusic", -80);
  std::vector<float> out(1024);
  engine::Audio::Get().Render(out.data(), 1024);
  // A second buffer is rendered and only its last sample is checked, which leaves a gradual change
  // of level time to finish.
  engine::Audio::Get().Render(out.data(), 1024);
  EXPECT_EQ(out.back(), 0.0f);
}

TEST_F(SoundSettingsTest, TheSynthesizedClipsAreAudibleBoundedAndTheSameEveryTime) {
  const UiSoundClips& a = UiSoundClips::Get();
  // Get returns the shared set and Make builds a new one, so comparing them shows that synthesis
  // gives the same samples each time.
  const UiSoundClips b = UiSoundClips::Make();
  std::vector<engine::AudioClipPtr> all{a.DialogPopUp, a.DialogClose, a.ButtonClick, a.LevelUp,
                                        a.Coins,       a.Unlock,      a.Build,       a.Music};
  all.insert(all.end(), a.HornSounds.begin(), a.HornSounds.end());
  std::vector<engine::AudioClipPtr> again{b.DialogPopUp, b.DialogClose, b.ButtonClick, b.LevelUp,
                                          b.Coins,       b.Unlock,      b.Build,       b.Music};
  // Appended in the same order as above, because the loop pairs the two lists by index.
  again.insert(again.end(), b.HornSounds.begin(), b.HornSounds.end());
  ASSERT_EQ(all.size(), again.size());
  EXPECT_GE(a.HornSounds.size(), 3u);
  for (size_t i = 0; i < all.size(); ++i) {
    const auto& clip = *all[i];
    // Also keeps the division by the sample count below from dividing by zero, so it has to stop
    // the test and not merely report.
    ASSERT_GT(clip.samples(), 0u) << clip.name();
    EXPECT_EQ(clip.frequency(), 48000);
    double energy = 0;
    float peak = 0;
    for (float x : clip.data()) {
      ASSERT_TRUE(std::isfinite(x)) << clip.name();
      energy += static_cast<double>(x) * x;
      peak = std::max(peak, std::fabs(x));
    }
    // The root of the mean square measures loudness over the whole clip: a steady 0.1 gives 0.1,
    // while a single peak in a long quiet clip gives almost nothing.
    const double rms = std::sqrt(energy / static_cast<double>(clip.samples()));
    EXPECT_GT(rms, 0.03) << clip.name();
    // Full scale is 1, so a peak of at most 0.8 leaves some room before a single clip is cut off.
    EXPECT_LE(peak, 0.8f) << clip.name();
    // Compared sample by sample without tolerance, so any random part of the synthesis must start
    // from a fixed state.
    EXPECT_EQ(clip.data(), again[i]->data()) << clip.name();
  }
  // Interface sounds are short; the music is a loop of several seconds whose
  // end runs into its start without a jump.
  for (const auto& clip : {a.DialogPopUp, a.DialogClose, a.ButtonClick, a.Coins}) EXPECT_LT(clip->length(), 1.0f);
  EXPECT_GT(a.Music->length(), 8.0f);
  // When the loop wraps, the last sample is followed by the first; a larger step between them
  // would be heard as a click.
  EXPECT_LT(std::fabs(a.Music->data().back() - a.Music->data().front()), 0.05f);
}

}  // namespace
