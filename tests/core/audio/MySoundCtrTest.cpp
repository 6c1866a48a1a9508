// An object's own ambient source follows the sound switch at once.
#include "core/audio/MySoundCtr.h"

#include "tests/core/ResourcesFixture.h"

namespace {

class MySoundCtrTest : public ResourcesFixture {
 protected:
  MySoundCtrTest() {
    Settings();
    obj = engine::GameObject::create("Fountain");
    source = obj->addComponent<engine::AudioSource>();
    source->setClip(engine::makeClip("water", 3));
    source->setLoop(true);
    // The component is added after the source has its clip and looping, and the step then lets it
    // start playing.
    ctr = obj->addComponent<MySoundCtr>();
    runtime.step(0.02);
  }
  void SwitchSound(bool on) { settings->SetIsOpenSound(on); }  // announces SoundChange
  engine::GameObject* obj;
  engine::AudioSource* source;
  MySoundCtr* ctr;
};

TEST_F(MySoundCtrTest, PlaysWhenEnabledAndStopsTheMomentSoundIsSwitchedOff) {
  EXPECT_EQ(ctr->_audioSource.get(), source);
  EXPECT_TRUE(source->isPlaying());
  SwitchSound(false);
  EXPECT_FALSE(source->isPlaying());
  SwitchSound(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop());
}

TEST_F(MySoundCtrTest, EnablingWhileSoundIsOffKeepsItSilentAndOtherChangesAreIgnored) {
  SwitchSound(false);
  obj->setActive(false);
  obj->setActive(true);
  EXPECT_FALSE(source->isPlaying());
  // Writing the field directly skips SetIsOpenSound and its SoundChange, so the only notice raised
  // is MusicChange. The source must stay silent although the switch now reads on.
  settings->SystemInfo.IsOpenSound = true;
  ChangeNotify::DataModifyHandleSingle().raise(ChangeNotifys::MusicChange);
  EXPECT_FALSE(source->isPlaying()) << "only a sound change is heard";
  obj->setActive(false);
  // Enabling the object again reads the switch afresh, so the value written above takes effect now
  // without any notice.
  obj->setActive(true);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
