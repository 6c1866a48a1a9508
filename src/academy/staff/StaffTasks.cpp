/*
 * Lets behaviour trees patrol, pose and walk staff figures. The shared bases hold the logic, and
 * the teacher and administrator classes supply the figure found on the tree's owner. Walking is
 * asynchronous: a task hands SetDestination a callback that raises a shared flag, and onUpdate
 * polls that flag. Each run makes a new flag, so a late report from an earlier run cannot finish
 * the current one.
 */
#include "academy/staff/StaffTasks.h"

#include <array>
#include <string_view>

#include "core/services/GuideServices.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/values/Random.h"

using engine::TaskStatus;

namespace {

// The position in this table is the enum value, so the order must follow PlayerAnimEnum. "Beat"
// stands at index 3, and ParseAnim accepts either "Beat" or 3 for it.
constexpr std::array<std::string_view, 17> AnimNames = {
    "Walk",  "Idle",    "Attack", "Beat", "Run",   "Dead", "Advanced",        "Defense",     "Win",
    "Shoot", "Provoke", "Dajian", "Sing", "Sleep", "Eat",  "SuccessTraining", "FailTraining"};

// Integers from 0 to 16 and exact names are accepted; everything else throws with `where` in the
// message, so a misspelt name fails at parsing rather than playing a wrong animation.
PlayerAnimEnum ParseAnim(const nlohmann::json& j, const std::string& where) {
  if (j.is_number_integer()) {
    auto v = j.get<long long>();
    if (v >= 0 && v < static_cast<long long>(AnimNames.size())) return PlayerAnimEnum(v);
  } else if (j.is_string()) {
    for (std::size_t i = 0; i < AnimNames.size(); ++i)
      if (AnimNames[i] == j.get<std::string>()) return PlayerAnimEnum(i);
  }
  throw engine::TreeError(where + ": not an animation name: " + j.dump());
}

template <class Figure>
Figure* FigureOf(const engine::Task& task) {
  auto* owner = task.owner();
  return owner ? owner->getComponent<Figure>() : nullptr;
}

}  // namespace

// ---- Patrol ----

engine::Vec3 StaffPatrolBase::PositionOf(int index) const {
  const auto& list = waypoints.get();
  if (index >= 0 && index < int(list.size()))
    if (auto* p = list[std::size_t(index)].get()) return p->transform().position();
  // An index out of range or a waypoint that no longer exists yields the owner's own position, so
  // the leg ends where the figure already is.
  return owner()->transform().position();
}

// Takes the nearest living waypoint as the one the figure stands at. With distances 6, 2 and 9
// index_ becomes 1, and a sequential patrol heads first for waypoint 2. On a tie the earlier
// waypoint wins.
void StaffPatrolBase::onStart() {
  const auto& list = waypoints.get();
  const engine::Vec3 here = owner()->transform().position();
  index_ = 0;
  float best = -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto* p = list[i].get();
    if (!p) continue;
    float d = engine::Vec3::distance(here, p->transform().position());
    if (best < 0 || d < best) {
      best = d;
      index_ = int(i);
    }
  }
  pauseStart_ = -1;
  // A fresh flag: a move sent by an earlier run must not end this one.
  success_ = std::make_shared<bool>(false);
}

TaskStatus StaffPatrolBase::onUpdate() {
  // Tested before the waypoint check, so a tutorial or a tap ends the task with Success even when
  // the list is empty.
  if (EndsAtOnce()) return TaskStatus::Success;
  StaffFigure* figure = Figure();
  const int count = int(waypoints.get().size());
  if (count == 0 || !figure) return TaskStatus::Failure;
  // A negative start means no pause is running. Sending a leg sets it back to -1, so the next
  // update starts a new pause while the figure is still walking. MayLeave is what keeps an
  // administrator from being sent on before it arrives.
  if (pauseStart_ < 0) {
    pauseStart_ = now();
    pauseLength_ = isRandomPause ? engine::Random::shared().range(minPauseDuration.get(), maxPauseDuration.get())
                                 : waypointPauseDuration.get();
  }
  if (now() >= pauseStart_ + pauseLength_ && MayLeave()) {
    if (randomPatrol.get()) {
      if (count == 1) {
        index_ = 0;
      } else {
        // The draw has one value fewer than there are waypoints, and results from the current
        // index upward shift by one. With four waypoints and index_ 1, draws 0, 1 and 2 give 0, 2
        // and 3.
        int r = engine::Random::shared().range(0, count - 1);
        index_ = r >= index_ ? r + 1 : r;  // any index but the current one
      }
    } else {
      index_ = (index_ + 1) % count;
    }
    // The callback owns a share of the flag instead of pointing at the task, so it stays valid if
    // the task is destroyed before the report.
    auto flag = success_;
    figure->SetDestination(PositionOf(index_).xy(), [flag](bool done) {
      if (done) *flag = true;
    });
    pauseStart_ = -1;
  }
  return *success_ ? TaskStatus::Success : TaskStatus::Running;
}

StaffFigure* MyTeacherPatrol::Figure() const { return FigureOf<TeacherControl>(*this); }
StaffFigure* MyAdminPatrol::Figure() const { return FigureOf<AdminCtr>(*this); }

bool MyAdminPatrol::EndsAtOnce() const {
  if (GuideServices::IsRunGuide()) return true;
  auto* admin = FigureOf<AdminCtr>(*this);
  return admin && admin->waitAnim;
}

// _onReached is also set by SetStand and by a tap, so the first leg and the leg after a tap need
// no earlier arrival.
bool MyAdminPatrol::MayLeave() const {
  auto* admin = FigureOf<AdminCtr>(*this);
  return admin && admin->_onReached;
}

// ---- Animation ----

void StaffAnimBase::onStart() {
  // All the work is done on start; onUpdate succeeds at once, so the tree moves on while the
  // animation is still playing.
  StaffFigure* figure = Figure();
  if (!figure) {
    engine::Log::error(className() + ": " + owner()->name() + " has no figure of its kind");
    return;
  }
  figure->SetSkeletonAnimation(action);
  if (SetFlip) figure->SetDir(Flip.x, Flip.y, PlayerAnimEnum::Idle);
}

StaffFigure* SetTeacherAnim::Figure() const { return FigureOf<TeacherControl>(*this); }
StaffFigure* SetAdminAnim::Figure() const { return FigureOf<AdminCtr>(*this); }

// ---- Destination ----

void StaffDestinationBase::onStart() {
  moveDone_ = std::make_shared<bool>(false);
  auto* target = point.get().get();
  StaffFigure* figure = Figure();
  // An empty point counts as already reached, so the task succeeds without moving the figure.
  if (!target) {
    *moveDone_ = true;
    return;
  }
  if (!figure) {
    engine::Log::error(className() + ": " + owner()->name() + " has no figure of its kind");
    return;
  }
  auto flag = moveDone_;
  engine::Handle<StaffFigure> self(figure);
  const bool turn = isSetDir;
  const engine::Vec2 flip = Flip;
  figure->SetDestination(target->transform().position().xy(), [flag, self, turn, flip](bool done) {
    if (!done) return;  // a failed move leaves the task running
    *flag = true;
    if (turn)
      if (auto* f = self.get()) f->SetDir(flip.x, flip.y, PlayerAnimEnum::Idle);
  });
}

TaskStatus StaffDestinationBase::onUpdate() { return *moveDone_ ? TaskStatus::Success : TaskStatus::Running; }

StaffFigure* SetTeacherDestination::Figure() const { return FigureOf<TeacherControl>(*this); }
StaffFigure* SetAdminDestination::Figure() const { return FigureOf<AdminCtr>(*this); }

// ---- Registration ----

namespace {
// One template serves both kinds because the fields belong to the shared base. The strings are the
// keys that tree files use, so renaming one breaks the trees that set it.
template <class T>
void AddPatrol(const char* name) {
  using engine::field;
  engine::TaskRegistry::add<T>(
      name, {field("waypoints", &T::waypoints), field("randomPatrol", &T::randomPatrol),
             field("waypointPauseDuration", &T::waypointPauseDuration), field("isRandomPause", &T::isRandomPause),
             field("minPauseDuration", &T::minPauseDuration), field("maxPauseDuration", &T::maxPauseDuration)});
}
template <class T>
void AddAnim(const char* name) {
  using engine::field;
  engine::TaskRegistry::add<T>(name,
                               {field("action", &T::action), field("SetFlip", &T::SetFlip), field("Flip", &T::Flip)});
}
template <class T>
void AddDestination(const char* name) {
  using engine::field;
  engine::TaskRegistry::add<T>(name,
                               {field("point", &T::point), field("isSetDir", &T::isSetDir), field("Flip", &T::Flip)});
}
}  // namespace

void StaffTasks::Register() {
  engine::VariableTypes::registerBuiltins();
  engine::ValueTraits<PlayerAnimEnum>::parse = ParseAnim;
  engine::ValueTraits<PlayerAnimEnum>::text = [](const PlayerAnimEnum& a) {
    auto i = std::size_t(a);
    // A value outside the table is written as its number.
    return i < AnimNames.size() ? std::string(AnimNames[i]) : std::to_string(i);
  };
  AddPatrol<MyTeacherPatrol>("MyTeacherPatrol");
  AddPatrol<MyAdminPatrol>("MyAdminPatrol");
  AddAnim<SetTeacherAnim>("SetTeacherAnim");
  AddAnim<SetAdminAnim>("SetAdminAnim");
  AddDestination<SetTeacherDestination>("SetTeacherDestination");
  AddDestination<SetAdminDestination>("SetAdminDestination");
}
