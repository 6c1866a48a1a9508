// Places the teacher figures when the game scene starts (a bought teacher at its post, the others hidden),
// reveals a teacher when it is bought, and answers whether a teacher's figure is still hidden. It is the teachers'
// service of the rooms and the build manager while it lives.
#pragma once

#include <vector>

#include "academy/scene/AcademyServices.h"
#include "academy/staff/TeacherControl.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"

struct TeacherFile {
  int groupId = 0;
  engine::Handle<engine::GameObject> table;  // the teacher's desk
  engine::Handle<engine::GameObject> normalTeacher;
  engine::Handle<TeacherControl> teacherControl;
};

class TeacherMgr : public engine::Component {
 public:
  static inline TeacherMgr* Instance = nullptr;
  // Building groups whose teacher was bought while the training-room window was open; the window empties it
  // when it opens and announces the change when it closes.
  static inline std::vector<int> TeacherGroups;

  std::vector<TeacherFile> teacherFiles;

  ~TeacherMgr() override;

  // The first figure of the group appears with the new-adornment sparkle; nothing for an unknown group.
  void ShowTeacher(int teacherGroup);
  // True while the first figure of the group is hidden; false for an unknown group.
  bool IsTeacherLock(int teacherGroup) const;

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;

 private:
  const TeacherFile* Find(int teacherGroup) const;

  // The manager as the rooms' teacher service.
  struct Service : ITeachers {
    TeacherMgr* mgr = nullptr;
    bool IsTeacherLock(int g) const override { return mgr->IsTeacherLock(g); }
    std::vector<int> TeacherGroups() const override { return TeacherMgr::TeacherGroups; }
    void ShowTeacher(int g) override { mgr->ShowTeacher(g); }
  };
  Service service_;
};
