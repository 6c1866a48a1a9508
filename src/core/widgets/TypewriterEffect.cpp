#include "core/widgets/TypewriterEffect.h"

#include "engine/kernel/Time.h"

namespace {

// One character of UTF-8 text: a lead byte and its continuation bytes.
std::vector<std::string> Characters(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    out.emplace_back(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

std::vector<std::string> TypewriterEffect::SplitUnits(std::string_view text) {
  // Segment k is the text between the k-th and the (k+1)-th bracket; empty segments are kept.
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '<' || text[i] == '>') {
      segments.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  std::vector<std::vector<std::string>> units;
  for (auto seg : segments) units.push_back(Characters(seg));
  // A closing colour tag with fewer than two segments before it has no colour to apply: typed as its letters.
  for (std::size_t k = 2; k < segments.size(); ++k) {
    if (segments[k] != "/color") continue;
    const std::string tag(segments[k - 2]);
    for (auto& u : units[k - 1]) u = "<" + tag + ">" + u + "</color>";
    units[k - 2].clear();
    units[k].clear();
  }
  std::vector<std::string> words;
  for (auto& seg : units)
    for (auto& u : seg) words.push_back(std::move(u));
  return words;
}

void TypewriterEffect::StartEffect(std::string_view text, std::function<void()> talkStop) {
  _talkStopHandle = std::move(talkStop);
  _canClickFinish = false;
  isFinish_ = false;
  SetText(text);
  IsActive = true;
}

void TypewriterEffect::SetText(std::string_view text) {
  if (auto* label = MyText.get()) label->setText("");
  Words = SplitUnits(text);
  DeltaTimer = 0;
  CurrentPos = 0;
  IsActive = false;
  if (auto* label = MyText.get()) label->setText(StaticWord);
}

void TypewriterEffect::FinishEffect() {
  isFinish_ = true;
  CurrentPos = int(Words.size()) - 1;
}

void TypewriterEffect::ResetValue() {
  _canClickFinish = false;
  isFinish_ = false;
}

void TypewriterEffect::ClearText() {
  if (auto* label = MyText.get()) label->setText("");
}

void TypewriterEffect::onUpdate() {
  if (!IsActive) return;
  DeltaTimer += float(engine::Time::deltaTime());
  if (DeltaTimer < CharsPerSecond) return;
  DeltaTimer = 0;
  // An empty text has no unit to type: it finishes on its first tick.
  if (CurrentPos >= 0 && CurrentPos < int(Words.size())) {
    if (auto* label = MyText.get()) label->setText(label->text + Words[std::size_t(CurrentPos)]);
    ++CurrentPos;
  }
  if (CurrentPos > 1) _canClickFinish = true;
  if (CurrentPos >= int(Words.size()) || CurrentPos < 0) Finish();
}

void TypewriterEffect::Finish() {
  IsActive = false;
  isFinish_ = true;
  DeltaTimer = 0;
  CurrentPos = 0;
  std::string all = StaticWord;
  for (auto& w : Words) all += w;
  if (auto* label = MyText.get()) label->setText(all);
  if (_talkStopHandle) _talkStopHandle();
}
