// Objects authored visible that hide when the scene starts.
#include "core/widgets/HidenSelf.h"

#include <gtest/gtest.h>

#include "engine/kernel/Runtime.h"

namespace {

TEST(HidenSelf, HidesItsObjectWhenTheSceneStarts) {
  engine::Runtime runtime;
  auto* obj = engine::GameObject::create("Hint");
  obj->addComponent<HidenSelf>();
  EXPECT_TRUE(obj->activeSelf());
  runtime.step(0.01);
  EXPECT_FALSE(obj->activeSelf());
}

}  // namespace
