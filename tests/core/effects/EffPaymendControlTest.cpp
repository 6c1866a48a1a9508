// The floating number: a plus sign and the rounded amount in the current culture, gone 2 s later.
#include "core/effects/EffPaymendControl.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/values/Culture.h"

namespace {

TEST(EffPaymendControl, ShowsAPlusAndTheRoundedAmountWithGroupSeparators) {
  engine::Runtime runtime;
  struct Case {
    double amount;
    const char* english;
    const char* comma;
  } cases[] = {
      {1234.6, "+1,235", "+1.235"}, {15, "+15", "+15"}, {0.4, "+0", "+0"}, {2500000, "+2,500,000", "+2.500.000"}};
  // 1234.6 rounds up to 1,235, and 0.4 rounds to 0 but still shows its plus sign.
  for (auto& c : cases) {
    auto* obj = engine::GameObject::create("effPayment");
    auto* number = obj->addComponent<EffPaymendControl>();
    number->text = obj->addComponent<engine::Text>();
    number->SetData(c.amount);
    EXPECT_EQ(number->text->text, c.english);
    // The scope changes the culture until the end of this pass of the loop, so the next case
    // starts in the default one again. The same amount must be set again, because the text is
    // formatted when SetData runs.
    engine::Culture::Scope comma(engine::Culture::commaDecimal());
    number->SetData(c.amount);
    EXPECT_EQ(number->text->text, c.comma);
  }
}

TEST(EffPaymendControl, DestroysItsObjectTwoSecondsAfterTheAmountIsSet) {
  engine::Runtime runtime;
  auto* obj = engine::GameObject::create("effPayment");
  auto* number = obj->addComponent<EffPaymendControl>();
  number->SetData(7);  // without a text: only the timer
  engine::Handle<engine::GameObject> handle(obj);
  // Nineteen steps reach 1.9 s, short of the limit; the next one brings the total to 2.01 s. The
  // handle can be tested after the object is gone, unlike the raw pointer.
  for (int i = 0; i < 19; ++i) runtime.step(0.1);
  EXPECT_TRUE(handle);
  runtime.step(0.11);
  EXPECT_FALSE(handle);
}

}  // namespace
