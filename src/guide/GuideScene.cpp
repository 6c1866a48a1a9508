/*
 * Builds the guide's part of the game scene and checks its tree files. Register hooks CheckTrees
 * into the asset checks and Build into the scene; Build loads the trees, makes the layer with the
 * manager on it, then adds the object that holds the targets. The order matters, because
 * BuildLayer attaches only trees that are already loaded. Targets are kept as text places and
 * turned into objects by Resolve when the scene binding runs. The step name ties it together: it
 * is the file name, the tree name and the value a finishing node must carry.
 */
#include "guide/GuideScene.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "academy/build/BuildLockCtr.h"
#include "academy/build/BuildMgr.h"
#include "academy/facilities/DrinkMgr.h"
#include "academy/facilities/HolyWaterMgr.h"
#include "academy/rooms/RoomBase.h"
#include "core/startup/AssetChecks.h"
#include "core/startup/GameScenes.h"
#include "core/texts/NewTextEx.h"
#include "core/widgets/ButtonEx.h"
#include "core/widgets/TypewriterEffect.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/Trees.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/presentation/Skeleton.h"
#include "engine/store/Resources.h"
#include "engine/ui/Ui.h"
#include "guide/GuideGlobalVarMgr.h"
#include "guide/GuideMgr.h"
#include "guide/GuideTasks.h"

namespace {

std::filesystem::path TreeFolder() { return engine::Resources::root() / "trees" / "guide"; }

std::filesystem::path TreeFile(GuideStep step) { return TreeFolder() / (GuideStepName(step) + ".json"); }

// Whether a node of the tree's text (or one below it) ends the step.
bool EndsStep(const nlohmann::json& node, const std::string& step) {
  // Anything but an object, such as the null passed for a file without a root, ends no step.
  if (!node.is_object()) return false;
  const std::string task = node.value("task", "");
  // The task alone is not enough: its GuideStep field must be a string equal to this step. A
  // FinishGuide naming GuideBar counts for GuideBar and for no other tree; the search then goes on
  // into the children.
  if (task == "FinishGuide" || task == "StopGuideNode") {
    auto fields = node.find("fields");
    if (fields != node.end() && fields->is_object()) {
      auto s = fields->find("GuideStep");
      if (s != fields->end() && s->is_string() && s->get<std::string>() == step) return true;
    }
  }
  if (auto children = node.find("children"); children != node.end() && children->is_array())
    for (const auto& c : *children)
      if (EndsStep(c, step)) return true;
  return false;
}

engine::RectTransform* Ui(const char* name, engine::GameObject* parent, engine::Vec2 size) {
  auto* rt = engine::RectTransform::create(name, parent);
  rt->sizeDelta = size;
  return rt;
}

// Null while there is no BuildMgr.
RoomBase* Room(int buildId) { return BuildMgr::Instance ? BuildMgr::Instance->GetBuild(buildId) : nullptr; }

// "kind:argument[/path below it]".
engine::GameObject* Campus(const std::string& lookup) {
  // For example "room:10/Battlefield/btAssault" splits at the colon into kind "room" and
  // "10/Battlefield/btAssault", then at the first slash into arg "10" and below
  // "Battlefield/btAssault". "fountain:" leaves both arg and below empty.
  const auto colon = lookup.find(':');
  const std::string kind = lookup.substr(0, colon);
  std::string arg = colon == std::string::npos ? "" : lookup.substr(colon + 1);
  std::string below;
  if (auto slash = arg.find('/'); slash != std::string::npos) {
    below = arg.substr(slash + 1);
    arg = arg.substr(0, slash);
  }
  engine::GameObject* obj = nullptr;
  // std::stoi throws when no number follows the colon, so room and flag entries in the table need
  // one. An unknown kind matches no branch and gives null.
  if (kind == "room") {
    if (auto* room = Room(std::stoi(arg))) obj = room->gameObject();
  } else if (kind == "flag") {
    if (auto* room = Room(std::stoi(arg)))
      if (auto* flag = room->buildLockCtr.get()) obj = flag->gameObject();
  } else if (kind == "campus") {
    // Looked up from the parent of BuildMgr's object, so arg names something that stands beside
    // the build manager.
    auto* build = BuildMgr::Instance;
    auto* academy = build ? build->gameObject()->parent() : nullptr;
    obj = academy ? academy->find(arg) : nullptr;
  } else if (kind == "tavern") {
    if (auto* bar = DrinkMgr::Instance) obj = bar->gameObject();
  } else if (kind == "fountain") {
    // The target is the fountain's iGetRewarde object, not the fountain as a whole.
    if (auto* fountain = HolyWaterMgr::Instance()) obj = fountain->iGetRewarde.get();
  }
  // Searched below the object found above; a path that does not exist turns the whole result into
  // null.
  if (obj && !below.empty()) obj = obj->find(below);
  return obj;
}

// The row of the advancement window that sells hall 9's service time: the first time model in the hall's list.
std::string AdvancedTimeRow() {
  // Row 0 also stands when there is no data or no model of type 2. With types 1, 2, 2 in the list
  // the result is row 1, so the path names AdvancedItem_1.
  int row = 0;
  if (auto* data = DatasManager::GetUserData<DataBuilder>())
    if (auto models = data->BuilderHasAdvancedModel(9))
      for (std::size_t i = 0; i < models->size(); ++i)
        if (auto* m = data->GetAdvanceModel((*models)[i]); m && m->AdvancedModelType == 2) {
          row = int(i);
          break;
        }
  // The row is an index from 0, and the window's items must be named and ordered the same way as
  // the model list.
  return "WindowLists/AdvancedWindow/Panel/Items/AdvancedItem_" + std::to_string(row) + "/LvUpBtn";
}

// Makes the layer's objects first and the manager last, then hands the manager its scene values.
void BuildLayer(engine::GameObject& canvas) {
  auto* rt = engine::RectTransform::create(GuideScene::LayerPath, &canvas);
  rt->stretch();
  auto* obj = rt->gameObject();
  // The trees sit on the manager's object, one per step that has an asset, before the manager is made.
  for (int i = 0; i < GuideMgr::StepCount; ++i) {
    const std::string name = GuideStepName(GuideStep(i));
    // A tree that failed to load is left out here, and GuideMgr::DoStartGuide then refuses its
    // step.
    if (engine::Trees::has(name)) obj->addComponent<engine::BehaviorTree>(name);
  }

  // Everything visible sits below viewGuide, while the trees and the manager sit on its parent.
  // Hiding viewGuide between steps therefore leaves them active.
  auto* view = engine::RectTransform::create("viewGuide", obj);
  view->stretch();
  auto* viewObj = view->gameObject();

  auto* front = engine::RectTransform::create("maskFront", viewObj);
  front->stretch();
  auto* maskFront = front->gameObject()->addComponent<engine::Image>();
  // Starts fully transparent; the manager's fades change only the alpha.
  maskFront->color = {0, 0, 0, 0};
  auto* penetrate = front->gameObject()->addComponent<EventPenetrate>();

  auto* regionRt = Ui("maskClickRegion", viewObj, {0, 0});
  auto* region = regionRt->gameObject()->addComponent<engine::Image>();
  // Takes no taps until GuideMgr::SetClickRegion turns this on for a box or for a circle with a
  // button.
  region->raycastTarget = false;
  // The region's scale is animated by the zoom in GuideMgr::SetClickRegion, so the button's own
  // scale action is off.
  regionRt->gameObject()->addComponent<ButtonEx>()->useScaleAction = false;
  // Set only now because the region is created after the mask that refers to it.
  penetrate->Target = region;

  auto* finger = Ui("transFinger", viewObj, {120, 120});
  auto* fingerSkeleton = finger->gameObject()->addComponent<engine::SkeletonGraphic>("finger");
  fingerSkeleton->setAnimation(0, "animation", true);

  auto* dialog = Ui("viewDialog", viewObj, {1080, 480});
  // Anchor and pivot both at the bottom center, so the panel stands on the lower edge whatever the
  // screen's size.
  dialog->anchorMin = dialog->anchorMax = {0.5f, 0};
  dialog->pivot = {0.5f, 0};
  auto* dialogObj = dialog->gameObject();
  dialogObj->addComponent<engine::Image>();
  auto* presenter = Ui("skeletonGuidePlayer", dialogObj, {300, 400})
                        ->gameObject()
                        ->addComponent<engine::SkeletonGraphic>("guidePresenter");
  auto* textObj = Ui("tDialogText", dialogObj, {700, 300})->gameObject();
  auto* label = textObj->addComponent<NewTextEx>();
  auto* typing = textObj->addComponent<TypewriterEffect>();
  typing->MyText = label;

  // Inside viewGuide, so it disappears with it between steps. The manager's start decides whether
  // it shows at all.
  auto* skip = Ui("skipAllGuide", viewObj, {200, 90});
  skip->anchorMin = skip->anchorMax = {1, 1};
  skip->pivot = {1, 1};
  skip->gameObject()->addComponent<engine::Image>();
  auto* skipButton = skip->gameObject()->addComponent<ButtonEx>();

  // Added after the trees because the manager collects them in onCreated. The handles below are
  // first used in its start, so they must be set before that runs.
  auto* mgr = obj->addComponent<GuideMgr>();
  mgr->viewGuide = viewObj;
  mgr->viewDialog = dialogObj;
  mgr->skipAllGuide = skip->gameObject();
  mgr->tDialogText = typing;
  mgr->skeletonGuidePlayer = presenter;
  mgr->transFinger = finger;
  mgr->maskClickRegion = region;
  mgr->maskFront = maskFront;
  auto* dialogButton = dialogObj->addComponent<ButtonEx>();
  dialogButton->useScaleAction = false;
  // The buttons hold a handle instead of a raw pointer, so a tap after the manager is gone does
  // nothing.
  engine::Handle<GuideMgr> h(mgr);
  dialogButton->onClick.addListener([h] {
    if (auto* m = h.get()) m->ClickDialog();
  });
  skipButton->onClick.addListener([h] {
    if (auto* m = h.get()) m->ClickSkipAllGuide();
  });
}

void BuildTargets(engine::GameObject& uiRoot) {
  auto* vars = engine::GameObject::create("GuideGlobalVarMgr", &uiRoot)->addComponent<GuideGlobalVarMgr>();
  // The campus and the windows stand by the start.
  vars->SceneBinding = [](GuideGlobalVarMgr& v) {
    // For each place in the table the object is found and stored in the GuideGlobalVarMgr field of
    // the same name, through a pointer to member.
    for (const auto& place : GuideScene::Targets()) {
      auto* target = GuideScene::Resolve(place);
      // A missing target is only reported. Its field is still set, to null, so a task using it has
      // to expect that.
      if (!target) engine::Log::warning("GuideGlobalVarMgr: no target " + place.path + " for " + place.field);
      // The link is the name alone: a table entry whose field is not in PublishedAtCreation is
      // resolved but stored nowhere.
      for (const auto& p : GuideGlobalVarMgr::PublishedAtCreation())
        if (place.field == p.name) v.*p.field = target;
    }
  };
}

}  // namespace

namespace GuideScene {

// Each entry pairs a field name with a place in one of three forms: a campus lookup with a colon,
// the word advanced-time-row, or a path below the UI root's Canvas. Renaming an object on such a
// path breaks its entry, and this shows only as a warning when the scene binds. The list is built
// once, on first use.
const std::vector<TargetPlace>& Targets() {
  static const std::vector<TargetPlace> places = [] {
    const std::string training = "WindowLists/TrainingRoomWindow/";
    const std::string lobby = "WindowLists/RegistrationWindow/";
    const std::string task = "WindowLists/MainTaskWindow/";
    return std::vector<TargetPlace>{
        {"Pos1-LobbyDoor", "room:1"},
        {"Lobby", "room:1"},
        {"lobbyUpgradePos", lobby + "Panel/ItemListPanel/Scroll View/Viewport/Content/Item_0/viewUnlock/LvUpBtn"},
        {"lobbyClosePos", lobby + "Panel/Header/Close"},
        {"room1", "room:5"},
        {"room1Upgrade", training + "Panel/viewRoom/InformatItem/LvUpBtn"},
        {"room1UpgradeSeat", training + "Panel/viewRoom/SeatItem/AddNewSeatBtn"},
        {"room1Speed", training + "Panel/viewRoom/ServerTimeItem/LvUpBtn"},
        {"room1Close", training + "Panel/Header/Close"},
        {"room1TeacherToggle", training + "Panel/Tabs/toggleTeacher"},
        {"room1TeacherUnlockBt", training + "Panel/viewTeacher/btUpgrade"},
        {"taskButton", "MenuPanel/BottomMenu/TaskBtn"},
        {"taskInfo", task + "Panel/viewTaskInfo/MainTaskInfo"},
        {"taskGet", task + "Panel/viewTaskInfo/Buttons/GetReward"},
        {"taskGo", task + "Panel/viewTaskInfo/Buttons/Goto"},
        {"taskClose", task + "Panel/Header/Close"},
        {"room2Lock", "flag:6"},
        {"recruit", "campus:RecruitMgr"},
        {"recruitUpgrade", "WindowLists/GeneralInformationWindow/Panel/RecruitGo/LvUpBtn"},
        {"recruitClose", "WindowLists/GeneralInformationWindow/Panel/Header/Close"},
        {"holywater", "fountain:"},
        {"holywaterBt", "MenuPanel/BottomMenu/FuWenBtn"},
        {"holywaterClose", "WindowLists/RunesGalleryWindow/Panel/Header/Close"},
        {"advanced", "room:9"},
        {"advancedUpgrade", "advanced-time-row"},
        {"advancedClose", "WindowLists/AdvancedWindow/Panel/Header/Close"},
        {"bar", "tavern:"},
        {"barUpgrade", "WindowLists/TavernWindow/Panel/TavernInfo/Card/ItemLvUpBtn"},
        {"barClose", "WindowLists/TavernWindow/Panel/Header/Close"},
        {"teacherRoomUnlock", "flag:17"},
        {"teacherRoom", "room:17"},
        {"teacherOfficeBt", "WindowLists/TeacherListWindow/Panel/Header/OfficeBtn"},
        {"fightBt", "room:10/Battlefield/btAssault"},
        {"rewardeBox", "room:10/btRewardeBox"},
        {"getRewardeBox", "WindowLists/WarRewardWindow/Panel/viewButton/Confirm"},
        {"fightOut", "BattleMenu/GoHome"},
    };
  }();
  return places;
}

engine::GameObject* Resolve(const TargetPlace& place) {
  // Tested first, since this word has no colon and would otherwise be searched for as a UI path.
  // The row is worked out on each call from the current data. The path put in its place has no
  // colon either, so the second call goes straight to the Canvas lookup.
  if (place.path == "advanced-time-row") return Resolve({place.field, AdvancedTimeRow()});
  if (place.path.find(':') != std::string::npos) return Campus(place.path);
  auto* ui = engine::GameObject::findGlobal(GameScenes::UIRootName);
  return ui ? ui->find("Canvas/" + place.path) : nullptr;
}

// The lenient counterpart of CheckTrees: a file that fails is logged and the others still load, so
// a single bad tree costs one step and not the scene. Tasks are registered first because the trees
// refer to them by name.
void LoadTrees() {
  GuideTasks::Register();
  for (int i = 0; i < GuideMgr::StepCount; ++i) {
    const auto file = TreeFile(GuideStep(i));
    try {
      engine::Trees::load(file);
    } catch (const std::exception& e) {
      engine::Log::error(e.what());
    }
  }
}

// Strict: the first problem throws and ends the check. For each step the file must exist, load,
// carry the step's name and hold a node that ends the step.
void CheckTrees() {
  GuideTasks::Register();
  for (int i = 0; i < GuideMgr::StepCount; ++i) {
    const std::string step = GuideStepName(GuideStep(i));
    const auto file = TreeFile(GuideStep(i));
    const std::string shown = "trees/guide/" + step + ".json";
    std::error_code ec;
    // The overload with an error code does not throw, so a file system error is also reported as a
    // missing file.
    if (!std::filesystem::is_regular_file(file, ec)) throw std::runtime_error(shown + " is missing");
    auto tree = engine::Trees::load(file);  // a broken file throws, naming it
    // BuildLayer and GuideMgr::TreeOf look trees up by name, so a tree under another name would
    // load and yet not be found for its step.
    if (tree->name() != step)
      throw std::runtime_error(shown + ": the tree is named \"" + tree->name() + "\", not \"" + step + "\"");
    std::ifstream in(file);
    // The file is read a second time as plain JSON, because EndsStep works on the text and not on
    // the loaded tree. Exceptions are off for this parse; a broken file has already thrown in the
    // load above.
    const auto text = nlohmann::json::parse(in, nullptr, false);
    if (!EndsStep(text.value("root", nlohmann::json()), step))
      throw std::runtime_error(shown + ": no FinishGuide or StopGuideNode ends the step " + step);
  }
}

void Build(engine::GameObject& uiRoot) {
  LoadTrees();
  auto* canvas = uiRoot.find("Canvas");
  // Without a Canvas the layer goes directly under the UI root.
  BuildLayer(canvas ? *canvas : uiRoot);
  BuildTargets(uiRoot);
}

// Builds nothing itself: the check runs with the other asset checks, and Build runs when the game
// scene is put together.
void Register() {
  AssetChecks::Add("guide trees", CheckTrees);
  GameScenes::AddToGameScene("guide", [](engine::GameObject& uiRoot) { Build(uiRoot); });
}

}  // namespace GuideScene
