/*
 * Exercises the sound manager from the making of its sources to its destruction. The fixture gives
 * it a small catalogue of five clips, and the tests step the runtime by amounts measured against
 * those clip lengths to free sources or run delayed actions. Effects take a free source from a
 * pool of ten, while music has a source and a switch of its own. Results are read from the sources
 * themselves and from the trace of sounds played, which also covers calls that return no source.
 * The last tests reach the manager through the static entry points other code uses and check that
 * these fall silent once it is gone.
 */
#include "core/audio/SoundManager.h"

#include "core/audio/FrameMusic.h"
#include "core/widgets/ButtonEx.h"
#include "engine/kernel/Time.h"
#include "tests/core/ResourcesFixture.h"

namespace {

class SoundManagerTest : public ResourcesFixture {
 protected:
  SoundManagerTest() {
    // The second value is the clip's length in seconds, and the steps in the tests depend on it:
    // 1.01 outlasts ui_pay, 0.6 outlasts clickbtn. Changing a length means checking those steps.
    // Names absent here serve as unknown clips.
    MakeResources({}, {}, Clips({{"bgm", 90}, {"Battle", 60}, {"clickbtn", 0.5}, {"ui_pay", 1}, {"战士图鉴进阶", 2}}));
    sound = MakeSound();
  }
  SoundManager* sound;
};

TEST_F(SoundManagerTest, BuildsTenQuietIdleEffectSourcesAndAMusicSource) {
  auto* effects = sound->gameObject()->find("SoundSource");
  auto* music = sound->gameObject()->find("MusicSource");
  ASSERT_NE(effects, nullptr);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(effects->getComponents<engine::AudioSource>().size(), 10u);
  for (auto* s : sound->Pool()) {
    EXPECT_EQ(s->gameObject(), effects);
    // Idle sources start at 0.8, but playing an effect raises the volume to 1, as a later test
    // checks.
    EXPECT_FLOAT_EQ(s->volume(), 0.8f);
    EXPECT_FALSE(s->loop());
    EXPECT_FALSE(s->playOnAwake());
    EXPECT_EQ(s->clip(), nullptr);
  }
  EXPECT_EQ(sound->MusicSource, music->getComponent<engine::AudioSource>());
  EXPECT_FALSE(sound->MusicSource->playOnAwake());
  EXPECT_EQ(SoundManager::Instance, sound);
}

TEST_F(SoundManagerTest, EleventhEffectInOneFrameIsDropped) {
  std::vector<engine::AudioSource*> used;
  for (int i = 0; i < 10; ++i) used.push_back(sound->PlaySound(SoundName::ui_pay));
  // Comparing whole vectors also fixes the order: sources are handed out from the front of the
  // pool, each once.
  EXPECT_EQ(used, sound->Pool());
  EXPECT_EQ(sound->PlaySound(SoundName::ui_pay), nullptr);
  for (auto* s : used) EXPECT_EQ(s->playCount(), 1) << "nothing playing is cut";
  // A source frees up when its clip has played.
  runtime.step(1.01);
  // All ten are free again by now, and the search starts over at the front, so the first source is
  // chosen.
  EXPECT_EQ(sound->PlaySound(SoundName::clickbtn), sound->Pool()[0]);
}

TEST_F(SoundManagerTest, EffectsNeverLoopAndPlayAtFullVolume) {
  // The true asks for looping, yet the source must not loop; the step of 0.6 s below then sees the
  // 0.5 s clip end by itself.
  auto* s = sound->PlaySound(SoundName::clickbtn, true);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->loop());
  EXPECT_FLOAT_EQ(s->volume(), 1);
  EXPECT_EQ(s->clip()->name, "clickbtn");
  runtime.step(0.6);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(engine::Trace::names(engine::TraceKind::SoundPlayed), std::vector<std::string>{"clickbtn"});
}

TEST_F(SoundManagerTest, CallersPropertiesStayOnTheSourceForLaterEffects) {
  auto* s = sound->PlaySound(SoundName::clickbtn);
  // The manager does not reset the pitch when it reuses a source, so a caller who changes it also
  // changes later effects on that source.
  s->setPitch(1.2f);
  // One second outlasts the 0.5 s click, which makes the first source free for the next call.
  runtime.step(1);
  auto* again = sound->PlaySound(SoundName::ui_pay);
  EXPECT_EQ(again, s);
  EXPECT_FLOAT_EQ(again->pitch(), 1.2f);
}

TEST_F(SoundManagerTest, UnknownClipOrSoundOffPlaysNothing) {
  EXPECT_EQ(sound->PlaySound("no_such_clip"), nullptr);
  Settings().SystemInfo.IsOpenSound = false;
  EXPECT_EQ(sound->PlaySound(SoundName::clickbtn), nullptr);
  // Only the switch-blind call still plays.
  EXPECT_TRUE(sound->PlaySoundOnce("clickbtn"));
  // Even the call that ignores the switch needs a clip, and reports false without one.
  EXPECT_FALSE(sound->PlaySoundOnce("no_such_clip"));
  EXPECT_EQ(engine::Trace::names(engine::TraceKind::SoundPlayed), std::vector<std::string>{"clickbtn"});
}

TEST_F(SoundManagerTest, SoundOffLeavesPlayingEffectsPlaying) {
  auto* s = sound->PlaySound(SoundName::ui_pay);
  Settings().SetIsOpenSound(false);
  EXPECT_TRUE(s->isPlaying());
  // The switch is checked when an effect starts, so it refuses new ones while the one above plays
  // on.
  EXPECT_EQ(sound->PlaySound(SoundName::ui_pay), nullptr);
}

TEST_F(SoundManagerTest, ValueNamesAreClipNames) {
  EXPECT_EQ(EnumName(SoundName::advancedSucc), "advancedSucc");
  EXPECT_EQ(EnumName(SoundName::ui_war_spirit), "ui_war_spirit");
  EXPECT_EQ(EnumName(SoundName::zhanshitujianjinjie), "战士图鉴进阶");
  // The numbers are pinned as well as the names, so inserting a value in the middle of the
  // enumeration breaks this test.
  EXPECT_EQ(static_cast<int>(SoundName::zhanshitujianjinjie), 45);
  EXPECT_EQ(static_cast<int>(SoundName::ui_get_chest), 32);
  // 46 is one past the last value, and its name is empty rather than an error.
  EXPECT_EQ(EnumName(static_cast<SoundName>(46)), "");
  EXPECT_EQ(SoundNameFromName("talk3"), SoundName::talk3);
  // The lookup is case-sensitive: talk3 is found, Talk3 is not.
  EXPECT_EQ(SoundNameFromName("Talk3"), std::nullopt);
  ASSERT_NE(sound->PlaySound(SoundName::zhanshitujianjinjie), nullptr);
  sound->PlayButtonClickSound(SoundName::clickbtn);
  EXPECT_EQ(engine::Trace::names(engine::TraceKind::SoundPlayed),
            (std::vector<std::string>{"战士图鉴进阶", "clickbtn"}));
}

TEST_F(SoundManagerTest, StartMusicPlaysOnlyWhileMusicIsOn) {
  Settings();
  sound->StartMusic("bgm", true);
  EXPECT_TRUE(sound->MusicSource->isPlaying());
  EXPECT_TRUE(sound->MusicSource->loop());
  EXPECT_FLOAT_EQ(sound->MusicSource->volume(), 1);
  // An empty name or one without a clip leaves the music as it is.
  sound->StartMusic("", false);
  // Both calls pass false for looping and neither may touch the source, so bgm remains and goes on
  // playing.
  sound->StartMusic("no_such_music", false);
  EXPECT_EQ(sound->MusicSource->clip()->name, "bgm");
  EXPECT_TRUE(sound->MusicSource->isPlaying());

  sound->StopMusic();
  settings->SystemInfo.IsOpenMusic = false;
  sound->StartMusic("Battle", false);
  EXPECT_EQ(sound->MusicSource->clip()->name, "Battle") << "the clip is kept for later";
  EXPECT_FALSE(sound->MusicSource->isPlaying());
}

TEST_F(SoundManagerTest, MusicSwitchStopsAndRestartsBackgroundMusic) {
  Settings();
  sound->StartMusic("Battle", true);  // during a battle
  // Five seconds in, the music has a position other than zero, which gives the check of the
  // restart time its meaning.
  runtime.step(5);
  settings->SetIsOpenMusic(false);
  EXPECT_FALSE(sound->MusicSource->isPlaying());
  settings->SetIsOpenMusic(true);
  EXPECT_TRUE(sound->MusicSource->isPlaying());
  // Switching music back on does not resume Battle: bgm starts from the beginning, looping.
  EXPECT_EQ(sound->MusicSource->clip()->name, "bgm");
  EXPECT_TRUE(sound->MusicSource->loop());
  EXPECT_DOUBLE_EQ(sound->MusicSource->time(), 0);
}

TEST_F(SoundManagerTest, MusicVolumeIsTheCallersUntilTheNextPlay) {
  Settings();
  sound->StartMusic("bgm", true);
  sound->SetMusicVolume(0.4f);
  EXPECT_FLOAT_EQ(sound->MusicSource->volume(), 0.4f);
  // PlayMusic puts the volume back to 1, so a caller who wants 0.4 must set it again after each
  // play.
  sound->PlayMusic();
  EXPECT_FLOAT_EQ(sound->MusicSource->volume(), 1);
}

TEST_F(SoundManagerTest, ActionRunsAfterTheClipInScaledTimeEvenWithoutAFreeSource) {
  int done = 0;
  // Ten effects fill the pool, so the next call returns null, yet its action must still be
  // scheduled.
  for (int i = 0; i < 10; ++i) sound->PlaySound(SoundName::ui_pay);
  EXPECT_EQ(sound->PlaySound("战士图鉴进阶", [&] { ++done; }), nullptr);
  // The clip lasts 2 s: at 1.9 s the action is still pending, and at 2.1 s it has run once.
  runtime.step(1.9);
  EXPECT_EQ(done, 0);
  runtime.step(0.2);
  EXPECT_EQ(done, 1);
  // Unknown clip: no action at all.
  sound->PlaySound("no_such_clip", [&] { ++done; });
  runtime.step(10);
  EXPECT_EQ(done, 1);
}

TEST_F(SoundManagerTest, StopSoundLooksAtTheFirstSourceOfEachNamedChild) {
  auto* first = sound->PlaySound(SoundName::ui_pay);
  auto* second = sound->PlaySound(SoundName::clickbtn);
  // The first pool source holds ui_pay and the second clickbtn. StopSound compares the name with
  // the first only, so this call finds nothing to stop.
  sound->StopSound("clickbtn");
  EXPECT_TRUE(second->isPlaying()) << "only the first pool source is looked at";
  sound->StopSound("ui_pay");
  EXPECT_FALSE(first->isPlaying());
}

TEST_F(SoundManagerTest, ServesTheDataLayerAndStartUpUntilDestroyed) {
  GameServices::PlayEffect("ui_pay");
  FrameMusic::StartMusic("bgm", true);
  EXPECT_TRUE(sound->MusicSource->isPlaying());
  FrameMusic::StopMusic();
  EXPECT_FALSE(sound->MusicSource->isPlaying());
  // Effects and music write to the same trace, in the order they were started.
  EXPECT_EQ(engine::Trace::names(engine::TraceKind::SoundPlayed), (std::vector<std::string>{"ui_pay", "bgm"}));
  engine::destroy(sound->gameObject());
  // The step lets the destruction take effect before Instance is read.
  runtime.step(0.1);
  EXPECT_EQ(SoundManager::Instance, nullptr);
  GameServices::PlayEffect("ui_pay");  // nothing installed: no crash, nothing played
  EXPECT_EQ(engine::Trace::names(engine::TraceKind::SoundPlayed).size(), 2u);
}

TEST_F(SoundManagerTest, ButtonClicksPlayTheirSoundWhileTheManagerLives) {
  auto* obj = engine::RectTransform::create("Buy")->gameObject();
  auto* button = obj->addComponent<ButtonEx>();
  button->soundName = SoundName::ui_pay;
  runtime.step(0.02);
  button->simulateClick();
  button->interactable = false;
  button->simulateClick();  // a refused tap sounds the error clip, which this catalogue lacks
  button->interactable = true;
  button->soundName = SoundName::clickbtn;
  button->simulateClick();
  EXPECT_EQ(engine::Trace::names(engine::TraceKind::SoundPlayed), (std::vector<std::string>{"ui_pay", "clickbtn"}));
  engine::destroy(sound->gameObject());
  // The manager is gone after this step, so the click that follows must leave the trace at its two
  // entries.
  runtime.step(2);
  button->simulateClick();
  EXPECT_EQ(engine::Trace::names(engine::TraceKind::SoundPlayed).size(), 2u);
  EXPECT_TRUE(ButtonEx::ButtonClickSound.empty()) << "unsubscribed when destroyed";
}

}  // namespace
