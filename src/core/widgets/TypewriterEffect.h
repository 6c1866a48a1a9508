// Types a text into a label one unit per tick, each coloured character carrying its own colour markup; can be
// hurried to the end and tells its owner when it has finished. The guide's dialog box speaks through it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts/NewTextEx.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"

class TypewriterEffect : public engine::Component {
 public:
  float CharsPerSecond = 0.1f;  // despite the name: seconds between two units
  std::vector<std::string> Words;
  std::string StaticWord;  // prefix of the typed text; always empty
  float DeltaTimer = 0;
  int CurrentPos = 0;
  bool IsActive = false;
  engine::Handle<NewTextEx> MyText;

  // Set once two units are typed; the dialog lets a tap hurry the text only then.
  bool IsStartType() const { return _canClickFinish; }
  bool isFinish() const { return isFinish_; }

  // Stores the action, clears both flags, sets the text and starts typing.
  void StartEffect(std::string_view text, std::function<void()> talkStop);
  // Empties the label and splits the text into units; typing is left off.
  void SetText(std::string_view text);
  // The next tick types the last unit and finishes.
  void FinishEffect();
  void ResetValue();
  void ClearText();

  // The units of a text: one per character; the characters of colour markup each wrapped in that markup, the
  // markup's own letters and brackets dropped. Other tags are typed as their letters (without the brackets).
  static std::vector<std::string> SplitUnits(std::string_view text);

 protected:
  void onUpdate() override;

 private:
  void Finish();
  bool _canClickFinish = false;
  bool isFinish_ = false;
  std::function<void()> _talkStopHandle;
};
