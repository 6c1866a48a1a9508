/*
 * Decides which teachers are visible and answers for their lock state. On start it reads the
 * chapter's unlocks and places the unlocked figures; later ShowTeacher reveals one by its group.
 * The figure's active flag is the only lock state kept here. The manager also installs itself as
 * the teachers' service for as long as it lives.
 */
#include "academy/staff/TeacherMgr.h"

#include "core/effects/EffectMgr.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"

TeacherMgr::~TeacherMgr() = default;

void TeacherMgr::onCreated() {
  Instance = this;
  service_.mgr = this;
  AcademyServices::InstallTeachers(&service_);
}

void TeacherMgr::onDestroyed() {
  // If another manager has taken over Instance, its registration must survive the destruction of
  // this one.
  if (Instance == this) {
    Instance = nullptr;
    AcademyServices::InstallTeachers(nullptr);
  }
}

void TeacherMgr::onStarted() {
  auto* chapter = DatasManager::GetUserData<BeanChapter>();
  for (auto& file : teacherFiles) {
    if (auto* normal = file.normalTeacher.get()) normal->setActive(false);
    auto* figure = file.teacherControl.get();
    if (!figure) continue;
    // Starts as locked, so a missing chapter or a failed lookup leaves the figure hidden.
    bool unlocked = false;
    try {
      unlocked = chapter && chapter->GetTeacherUnLock(file.groupId);
    } catch (const std::exception& e) {
      // A figure whose teacher the chapter does not know stays hidden; the others are still placed.
      engine::Log::error("TeacherMgr: teacher " + std::to_string(file.groupId) + ": " + e.what());
    }
    figure->gameObject()->setActive(unlocked);
    if (unlocked) figure->SetStand();
  }
}

const TeacherFile* TeacherMgr::Find(int teacherGroup) const {
  for (const auto& file : teacherFiles)
    if (file.groupId == teacherGroup) return &file;
  return nullptr;
}

void TeacherMgr::ShowTeacher(int teacherGroup) {
  const TeacherFile* file = Find(teacherGroup);
  if (!file) return;
  auto* figure = file->teacherControl.get();
  if (!figure) return;
  figure->ShowSpeicalTeacher();
  if (EffectMgr::Instance) EffectMgr::Instance->ShowNewAorn(figure->transform().position(), false);
}

bool TeacherMgr::IsTeacherLock(int teacherGroup) const {
  const TeacherFile* file = Find(teacherGroup);
  // An unknown group reports as not locked, while a known group without a figure reports as
  // locked.
  if (!file) return false;
  auto* figure = file->teacherControl.get();
  return !figure || !figure->gameObject()->activeSelf();
}
