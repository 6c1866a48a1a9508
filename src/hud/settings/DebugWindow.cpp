/*
 * Builds the panel from one list of entries, which supplies the node paths, labels, starting
 * values and tap actions. Table lays out a row per entry; onStarted then finds the rows by the
 * same paths and attaches a DebugWindowItem to each. A tap reads the row's text as a number and
 * hands it with the action to DebugTools::Apply, whose answer, if there is one, becomes a log
 * line. Frame rate and outside log lines arrive through port_, registered with HudServices until
 * the window is destroyed if the debug switch was on at start.
 */
#include "hud/settings/DebugWindow.h"

#include <charconv>

#include "core/startup/GameManager.h"
#include "core/windows/Openers.h"
#include "core/windows/WindowNames.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Templates.h"
#include "hud/MenuIconManager.h"
#include "kit/View.h"

// Reads the longest numeric prefix: "1e3x" gives 1000. Text that does not start with a number, a
// leading space or plus sign included, gives 0, and so does a number outside double's range.
double DebugWindowItem::Value() const {
  auto* t = InputField.get();
  if (!t) return 0;
  double v = 0;
  const auto& s = t->text;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() ? v : 0;
}

const std::vector<DebugWindow::EntryRow>& DebugWindow::Entries() {
  using enum WindowItemEnum;
  static const std::vector<EntryRow> rows = {
      {ADDGOLD, "AddGold", "1000000"},
      {ADDGEM, "AddGem", "1000"},
      {ADDHONOR, "AddHonor", "1000"},
      {ADDSOLIDERSOUL, "AddSoul", "1000"},
      {ADDRUNE, "AddRune", "1000"},
      {TESTPersonHp, "SoldierHp", "10"},
      {TESTPersonAttack, "SoldierAttack", "10"},
      {TESTPersonDef, "SoldierDefense", "10"},
      {TEST, "Test", "0"},
      {TESTADEXPAND, "AdExpand", "0"},
      {TESTADCOIN, "AdCoin", "0"},
      {TESTADSPEED, "AdSpeed", "0"},
      {UpgradeAllToMax, "BuildAll", "0"},
      {ToggleDebugConsoles, "Console", "0"},
      {UnlockAllSoldiers, "UnlockSoldiers", "0"},
  };
  return rows;
}

// ADDGOLD gives Panel/Entries/AddGold. An action without a row gives the bare container path.
std::string DebugWindow::EntryPath(WindowItemEnum action) {
  std::string p(Path::Entries);
  for (const auto& e : Entries())
    if (e.action == action) return p.append("/").append(e.name);
  return p;
}

DebugWindow::~DebugWindow() { Uninstall(); }

// Clears the service's pointer only while it still points at this port, so a panel that goes away
// late cannot remove another one's registration. The second call, from the destructor after
// onDestroyed, therefore does nothing.
void DebugWindow::Uninstall() {
  if (HudServices::DebugWindow() == &port_) HudServices::InstallDebugWindow(nullptr);
}

void DebugWindow::Port::SetFps(const std::string& text) { View::SetText(window->Fps, text); }

bool DebugWindow::AcceptArgs(const WindowArgs&, std::string& why) const {
  if (GameManager::ShowDebug) return true;
  why = "the debug switch is off";
  return false;
}

void DebugWindow::onStarted() {
  // Set before the port is installed, since the port's methods use window without checking it.
  port_.window = this;
  // Without the host's switch the window never opens: it takes no frame rate and no log lines either.
  if (GameManager::ShowDebug) HudServices::InstallDebugWindow(&port_);
  View::WireClose(Close, *this);
  View::BindWith(EggBreak, this, [](DebugWindow&) { OpenEggBroken(); });
  for (const auto& e : Entries()) {
    auto* node = gameObject()->find(EntryPath(e.action));
    if (!node) continue;
    auto* item = node->addComponent<DebugWindowItem>();
    item->DebugWindowItemEnum = e.action;
    item->InputField = node->find("Input")->getComponent<engine::Text>();
    item->InputField->text = e.value;
    node->find("Button/Label")->getComponent<engine::Text>()->text = e.name;
    item->Button = node->find("Button")->getComponent<ButtonEx>();
    // The value is read at the tap, so the text of that moment counts, not the starting value. The
    // handle makes a tap on a destroyed entry do nothing.
    item->Button->onClick.addListener([h = engine::Handle<DebugWindowItem>(item)] {
      if (auto* i = h.get()) OnButtonClick(i->DebugWindowItemEnum, i->Value());
    });
  }
  BaseWindow::onStarted();
}

void DebugWindow::onDestroyed() {
  Uninstall();
  BaseWindow::onDestroyed();
}

void DebugWindow::OnButtonClick(WindowItemEnum action, double value) {
  if (action == WindowItemEnum::ToggleDebugConsoles) {
    if (auto* gm = GameManager::Instance)
      if (auto* console = gm->DebugConsole.get()) console->setActive(!console->activeSelf());
    return;
  }
  auto line = DebugTools::Apply(action, value);
  if (action == WindowItemEnum::UpgradeAllToMax)
    if (auto* icons = MenuIconManager::Instance) icons->ShowIcons();
  // This method is static, so the line goes through Instance and is dropped when there is no
  // panel.
  if (line && Instance) Instance->OnLogMessage(*line);
}

void DebugWindow::OnLogMessage(const std::string& message) {
  auto* content = LogContent.get();
  auto* templ = Logs.get();
  if (!content || !templ) return;
  // The template lies beside the viewport, not in the content, so it is never counted or trimmed
  // as a line. It is hidden, which is why the copy is switched on below.
  auto* line = engine::instantiate(*templ, content);
  line->setName("Line");
  if (auto* t = line->getComponent<engine::Text>()) t->text = message;
  line->transform().setLocalScale({1, 1, 1});
  line->transform().setLocalPosition({0, 0, 0});
  line->setActive(true);
  // Oldest first; a pass removes at most ten.
  int removed = 0;
  while (content->childCount() > MaxLines && removed < 10) {
    auto* oldest = content->child(0);
    // Detached first, so that childCount drops within this loop whenever destroy frees the object.
    // With 51 lines one goes and 50 stay.
    oldest->setParent(nullptr);
    engine::destroy(oldest);
    ++removed;
  }
}

std::vector<std::string> DebugWindow::LogLines() const {
  std::vector<std::string> out;
  if (auto* content = LogContent.get())
    for (int i = 0; i < content->childCount(); ++i)
      if (auto* t = content->child(i)->getComponent<engine::Text>()) out.push_back(t->text);
  return out;
}

const std::vector<Layout::Entry<DebugWindow>>& DebugWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = DebugWindow;
  static const std::vector<Layout::Entry<W>> table = [] {
    std::vector<Layout::Entry<W>> t = {
        {"Panel/Title", Row, {1000, 90}},
        {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
        {Path::Fps, Label, {400, 60}, 8, &To<&W::Fps>},
        {"Panel/Log", Column, {1000, 600}},
        {Path::Logs, Label, {980, 40}, 8, &To<&W::Logs>, Layout::Hidden},
        {"Panel/Log/Viewport", Node, {1000, 560}},
        {Path::LogContent, Column, {1000, 560}, 2, &To<&W::LogContent>},
        {Path::EggBreak, Button, {300, 80}, 8, &To<&W::EggBreak>},
        {Path::Entries, Column, {1000, 900}, 4},
    };
    // Paths live as long as the table: the rows' names are static texts.
    static std::vector<std::string> paths;
    for (const auto& e : Entries()) {
      const std::string root = EntryPath(e.action);
      paths.push_back(root);
      paths.push_back(root + "/Input");
      paths.push_back(root + "/Button");
      paths.push_back(root + "/Button/Label");
    }
    // Rows are added in a second pass, once paths has stopped growing: growth moves its strings
    // and would leave earlier views of them dangling. Each entry owns four consecutive paths: row,
    // input, button and button label.
    for (std::size_t i = 0; i < paths.size(); i += 4) {
      t.push_back({paths[i], Row, {1000, 56}, 8});
      t.push_back({paths[i + 1], Label, {400, 50}, 8});
      t.push_back({paths[i + 2], Button, {400, 50}, 8});
      t.push_back({paths[i + 3], Label, {380, 46}, 8});
    }
    return t;
  }();
  return table;
}

DebugWindow* DebugWindow::Build(engine::GameObject& lists) {
  return Layout::BuildWindow(lists, WindowNames::DebugWindow, {1040, 1800}, Table());
}
