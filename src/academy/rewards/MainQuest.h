// The main quest below its window: a chain of task rows walked by position (the table's groups may count from 0 or
// from 1; a task's state is kept under its row's group), rows that do not show skipped, each task's progress as
// the window draws it, its reward taken once or doubled by an earned advert, and the building its go button leads to.
#pragma once

#include <functional>
#include <string>

#include "data/tables/DataTasks.h"

namespace MainQuest {

// The chain position (0 in a new chapter) and its length.
int Position();
int Count();
// The current row after skipping the rows that do not show (the skipped position is stored); null when the chain
// is done.
const MainTask* Current();

float Progress(const MainTask& task);
bool IsFinished(const MainTask& task);
// The fill of the progress bar; inverted for a quantity that must fall to its target (a service time).
float Fill(const MainTask& task, float progress);
// A progress number as the window writes it: rounded to one decimal, ties to even, no ".0" ("2.2", "2").
std::string NumberText(double value);
// "progress/target".
std::string ProgressText(const MainTask& task);

// Takes the current task's reward (x2 when doubled) and moves the chain on, saved at once. False, changing nothing,
// when the task is not finished or the chain is done. The plain reward is reported and flies; the doubled one
// does neither.
bool TakeReward(bool doubled);
// Plays the task-reward advert; `started` runs when it starts, and only an earned one ("success") takes the
// doubled reward and then runs `done`.
void TakeRewardByAdvert(std::function<void()> started, std::function<void()> done);

// The building the go button leads to: the first listed one not built, else the last listed; -1 for none.
int GoToBuild(const MainTask& task);

}  // namespace MainQuest
