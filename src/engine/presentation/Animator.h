// The state-machine animator stand-in: named parameters and triggers, and clips started by a trigger that run for
// their length and then report their end (the airship's arrival calls back when its clip is over).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/kernel/Component.h"
#include "engine/kernel/Signal.h"

namespace engine {

class Animator : public Component {
 public:
  struct Clip {
    std::string name;
    double length = 0;
    bool loop = false;
  };

  // A trigger that starts `clip`. The clip plays from its start each time the trigger is set.
  void addTriggerClip(std::string trigger, Clip clip);

  // Sets the trigger; it stays set until a clip consumes it or it is reset (an unknown trigger is kept unused).
  void setTrigger(std::string_view trigger);
  void resetTrigger(std::string_view trigger);
  bool isTriggerSet(std::string_view trigger) const;
  static int stringToHash(std::string_view name);

  void setInteger(std::string_view name, int v) { ints_[std::string(name)] = v; }
  int getInteger(std::string_view name) const;
  void setFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
  float getFloat(std::string_view name) const;
  void setBool(std::string_view name, bool v) { bools_[std::string(name)] = v; }
  bool getBool(std::string_view name) const;

  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s < 0 ? 0 : s; }
  const std::string& currentClip() const { return current_; }
  double clipTime() const { return time_; }

  void advance(double dt);

  // The clip's name, each time a clip that does not loop reaches its end.
  Signal<const std::string&> clipEnded;

 protected:
  void onUpdate() override;

 private:
  std::map<std::string, Clip, std::less<>> clips_;  // by trigger
  std::map<std::string, bool, std::less<>> triggers_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> bools_;
  std::string current_;
  double length_ = 0;
  bool loop_ = false;
  bool ended_ = true;
  double time_ = 0;
  float speed_ = 1;
};

}  // namespace engine
