// What the soldier task files share: the names they use, the helpers that find a task's soldier and report a tree
// fault, and each file's registration, which SoldierTasks::Register calls in turn.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "academy/soldiers/SoldierTasks.h"
#include "engine/ai/Task.h"
#include "engine/kernel/Handle.h"

class RoomBase;
class SoldierControl;

namespace engine {
class GameObject;
}

namespace SoldierTasks::detail {

using engine::field;
using engine::Shared;
using engine::Task;
using engine::TaskStatus;
using ObjectRef = engine::Handle<engine::GameObject>;

// The soldier of the task's own tree, if its owner is one.
SoldierControl* OwnSoldier(const Task& t);
// The bound soldier, or the tree's own when the variable is empty.
SoldierControl* SoldierOf(const Shared<SharedSoldierControl>& player, const Task& t);
// The bound soldier, or the tree's own character (a soldier, a monster or an enemy actor).
PlayerBase* PlayerOf(const Shared<SharedSoldierControl>& player, const Task& t);
// Logs a tree fault, naming the tree, the node and its task.
void TaskError(const Task& t, const std::string& what);
// A room whose kind has not landed stands as a placeholder: it has no line or place to offer.
bool IsStandIn(const RoomBase* room);
// Uniform in [0, 1): the shared stream's [0, 1] with its top end folded away.
float Uniform01();

template <class T>
void Add(const char* name, std::vector<engine::FieldSpec> fields) {
  engine::TaskRegistry::add<T>(name, std::move(fields));
}

// Lines, seats, payment and outcomes (SoldierQueueTasks.cpp).
void RegisterQueueTasks();
// The trees' questions (SoldierQuestionTasks.cpp).
void RegisterQuestionTasks();
// Movement, presentation and tree control (SoldierMoveTasks.cpp).
void RegisterMoveTasks();
// The fight: targets, range, attacks, wandering (SoldierBattleTasks.cpp).
void RegisterBattleTasks();

}  // namespace SoldierTasks::detail
