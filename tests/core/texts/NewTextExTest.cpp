// The self-translating labels and the image by language.
#include "core/texts/NewTextEx.h"

#include "core/texts/GuideText.h"
#include "core/texts/TextEx.h"
#include "core/widgets/ImageEx.h"
#include "tests/core/ResourcesFixture.h"

namespace {

using namespace engine;

class LabelsTest : public ResourcesFixture {
 protected:
  void MakeTexts() {
    LanguageObject lang;
    // Code 10 reads the second argument of a row and code 6 the third, so in the tests below 10
    // expects English and 6 Chinese.
    lang.Languages = {Row("key_12", "Build", "建造"), Row("key_tips_1", "Tap a room", "点击房间")};
    MakeResources(std::move(lang), SpriteAsset{}, AudioAsset{});
  }
  template <class T>
  T* Label(const std::string& key) {
    auto* t = RectTransform::create("Label")->gameObject()->addComponent<T>();
    // Set before the first runtime step: a label translates when it starts, inside that step, and
    // would start without its key otherwise.
    t->Languagekey = key;
    return t;
  }
  void ChooseLanguage(int code) {
    // The setting is stored before the listeners are told, so one that reads it while handling the
    // change finds the new language.
    Settings().SetLanguage(code);
    ChangeNotify::OnLanguageModify(code);
  }
};

TEST_F(LabelsTest, NewTextExTranslatesWhenStartedAndOnEveryLanguageChange) {
  MakeTexts();
  Settings().SetLanguage(10);
  auto* label = Label<NewTextEx>("key_12");
  runtime.step(1.0 / 60);
  EXPECT_EQ(label->text, "Build");
  label->setText("Lv.3");  // a window writes over the scene key
  EXPECT_EQ(label->text, "Lv.3");
  EXPECT_EQ(label->LanguageKey(), "key_12");
  ChooseLanguage(6);
  EXPECT_EQ(label->text, "建造");  // the key's text comes back
}

TEST_F(LabelsTest, NewTextExWithoutAKeyTakesEachTextAsItsKey) {
  MakeTexts();
  Settings().SetLanguage(10);
  auto* label = Label<NewTextEx>("");
  label->setText("key_tips_1");  // written before it starts: translated when it starts
  runtime.step(1.0 / 60);
  EXPECT_EQ(label->text, "Tap a room");
  label->setText("Lv.3");  // now it has a key: the text is not taken as one
  EXPECT_EQ(label->LanguageKey(), "key_tips_1");

  // This label starts with nothing to translate, so its first write after the start becomes its
  // key; "1234" has no row and is shown as it is.
  auto* count = Label<NewTextEx>("");
  runtime.step(1.0 / 60);
  count->setText("1234");
  EXPECT_EQ(count->LanguageKey(), "1234");
  ChooseLanguage(6);
  EXPECT_EQ(count->text, "1234");  // a plain text is no key and comes back unchanged
  EXPECT_EQ(label->text, "点击房间");
  count->SetLanguageKey("key_12");
  EXPECT_EQ(count->text, "建造");
}

TEST_F(LabelsTest, LabelsShowNothingWithoutTheResourcesManager) {
  // MakeTexts is not called here. A missing manager blanks the label, while a manager without a
  // row for the key lets the key itself show.
  auto* label = Label<NewTextEx>("key_12");
  auto* plain = Label<TextEx>("key_12");
  runtime.step(1.0 / 60);
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(plain->text, "");
}

TEST_F(LabelsTest, TextExLooksUpInTheChosenLanguageAndOnlyStoresWrites) {
  MakeTexts();
  Settings().SetLanguage(10);
  auto* label = Label<TextEx>("key_12");
  runtime.step(1.0 / 60);
  EXPECT_EQ(label->text, "Build");
  // Unlike NewTextEx without a key, TextEx shows even a text that has a row just as written; the
  // key it started with stays and wins at the next language change.
  label->setText("key_tips_1");
  EXPECT_EQ(label->text, "key_tips_1");
  EXPECT_EQ(label->LanguageKey(), "key_12");
  ChooseLanguage(6);
  EXPECT_EQ(label->text, "建造");
}

TEST_F(LabelsTest, ADestroyedLabelNoLongerListens) {
  MakeTexts();
  Settings().SetLanguage(10);
  Label<NewTextEx>("key_12");
  runtime.step(1.0 / 60);
  // Compared as a difference, because the listener list is static and may hold more than this
  // label; it is read after the step in which the label starts.
  std::size_t listening = ChangeNotify::LanguageModifyHandle().size();
  destroy(runtime.objects().back());
  runtime.step(1.0 / 60);
  EXPECT_EQ(ChangeNotify::LanguageModifyHandle().size(), listening - 1);
  ChooseLanguage(6);  // nothing reaches the dead label
}

TEST_F(LabelsTest, GuideTextTranslatesKeysInTheDeviceLanguage) {
  MakeTexts();
  Settings().SetLanguage(10);
  // The chosen language stays 10, so the Chinese text below can come only from the device
  // language.
  Device::setSystemLanguage(Device::kChineseSimplified);
  auto* label = Label<GuideText>("");
  runtime.step(1.0 / 60);
  label->setText("KEY_tips_1");  // the test is not case-sensitive, the lookup is
  EXPECT_EQ(label->text, "KEY_tips_1");
  label->setText("key_tips_1");
  EXPECT_EQ(label->text, "点击房间");
  EXPECT_EQ(label->LanguageKey(), "KEY_tips_1");  // a key-like key stays
  ChooseLanguage(10);
  EXPECT_EQ(label->text, "点击房间");  // does not follow language changes
}

TEST_F(LabelsTest, ImageExPicksTheChineseSpriteByItsOwnLanguage) {
  struct Case {
    int language;
    std::vector<std::string> images;
    std::string sprite;
  };
  const Case cases[] = {
      {10, {"title_en", "title_cn"}, "title_en"},
      {6, {"title_en", "title_cn"}, "title_cn"},
      {41, {"title_en", "title_cn"}, "title_cn"},
      {40, {"title_en"}, "title_en"},  // past the end: the first
      {6, {}, "keep"},
  };
  for (const auto& c : cases) {
    auto* obj = RectTransform::create("Title")->gameObject();
    // Kept inactive while the fields are filled: the sprite is picked on activation, within
    // setActive(true) and with no step, and Language and Images must be set by then.
    obj->setActive(false);
    auto* image = obj->addComponent<ImageEx>();
    image->sprite = "keep";
    image->Language = c.language;
    image->Images = c.images;
    obj->setActive(true);
    EXPECT_EQ(image->sprite, c.sprite) << c.language;
  }
}

}  // namespace
