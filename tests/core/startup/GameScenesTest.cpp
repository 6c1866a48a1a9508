/*
 * Starts the game and checks that the object outliving the scene changes carries the text and
 * sound services, first through their instances and then by using them.
 */
#include "core/startup/GameScenes.h"

#include <gtest/gtest.h>

#include "core/audio/SoundManager.h"
#include "core/texts/ResourcesManager.h"
#include "core/widgets/ButtonEx.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Ui.h"
#include "tests/core/CoreFixture.h"

namespace {

class GameScenesTest : public CoreFixture {};

// The runner depends on these two: without them no label is translated and no click or music is heard.
TEST_F(GameScenesTest, LastingRootCarriesTheTextAndSoundServicesIntoTheGameScene) {
  ASSERT_TRUE(StartGame());
  auto* root = engine::GameObject::findGlobal(GameScenes::LastingRootName);
  ASSERT_NE(root, nullptr);
  ASSERT_NE(ResourcesManager::Instance, nullptr);
  ASSERT_NE(SoundManager::Instance, nullptr);
  EXPECT_EQ(ResourcesManager::Instance->gameObject(), root);
  EXPECT_EQ(SoundManager::Instance->gameObject(), root);
  EXPECT_EQ(ResourcesManager::Text("key_136"), "Not enough gold");

  // Drops the sounds traced during start-up, so that only the click is compared.
  engine::Trace::clear();
  auto* button = engine::RectTransform::create("Buy")->gameObject()->addComponent<ButtonEx>();
  button->soundName = SoundName::clickbtn;
  // Gives the newly added button a frame to start before it is clicked.
  runtime->step(0.02);
  button->simulateClick();
  EXPECT_EQ(engine::Trace::names(engine::TraceKind::SoundPlayed), (std::vector<std::string>{"clickbtn"}));
}

}  // namespace
