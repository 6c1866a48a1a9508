// The recruitment office's purchases and its campaign. The office's level sets the base recruiting rate; a
// campaign adds a percent for some minutes, paid in gold (a share of the academy's income per minute) or by a
// rewarded advert. One campaign runs at a time: its type and end time are in the chapter record, its full length
// in seconds under "_recruitTimeForSecond", and the countdown runs on the build manager's heartbeat from the
// moment the game scene stands, so a campaign ends on time whether or not its window was ever opened.
#pragma once

#include <string>

#include "academy/management/GameAction.h"
#include "engine/kernel/Component.h"
#include "engine/values/DateTime.h"

namespace RecruitOffice {
inline constexpr int PublicityGroup = 4;
inline constexpr const char* DurationKey = "_recruitTimeForSecond";

int Level();
int TopLevel();
// Campaign types offered by the office's table.
int CampaignCount();
// Gold of a campaign type now; negative when an advert pays for it.
double CampaignPrice(int type);
// The running campaign's type, -1 when none runs.
int RunningType();
bool IsRunning();
}  // namespace RecruitOffice

// The next office level: gold (free while a guide step runs), analytics enrollment_upgrade, the level stored, and
// the office (4) listed for the close notification.
class RecruitOfficeUpgrade {
 public:
  // NotOffered at the top level; Gold when short, outside a guide step.
  Refusal Validate() const;
  // Sends "ClickRecruitUpgrade" to the guide once the checks pass.
  Refusal Apply(ChangedGroups* changes = nullptr) const;
};

// Starts a campaign of one type. A gold campaign starts and is paid at once; an advert campaign asks for the
// advert and starts only when the host reports "success", which is also counted for attribution.
class StartRecruitCampaign {
 public:
  static constexpr const char* AdvertCampaignToken = "Adjust_nationalrecruitment_ad_watch";
  explicit StartRecruitCampaign(int type) : type_(type) {}
  bool PaidByAdvert() const { return RecruitOffice::CampaignPrice(type_) < 0; }
  // NotOffered while a campaign runs or for a type the table lacks; Gold when a gold campaign costs more than the
  // gold.
  Refusal Validate() const;
  Refusal Apply() const;

 private:
  int type_;
};

// The countdown of the running campaign, on the recruitment office's object.
class RecruitCampaign : public engine::Component {
 public:
  static inline RecruitCampaign* Instance = nullptr;

  // Time left now (zero while idle).
  static engine::TimeSpan Remaining();
  // Share of the campaign still to run, 0 to 1.
  static float Fill();
  // One beat: the time left, and the end of the campaign once its end time has come (type -1, no end time, the
  // countdown leaves the heartbeat).
  void Beat();
  // Stores the type, the length and the end time of a new campaign and starts counting with one beat at once.
  // Used by StartRecruitCampaign once it is paid for.
  static void Begin(int type);

  ~RecruitCampaign() override;

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;

 private:
  void Listen();
  bool _listening = false;
};
