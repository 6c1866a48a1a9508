// The analytics reporter: behaviour events with the player-state row, user properties and attribution tokens, each
// one static call on the host analytics class. Fire-and-forget: nothing is queued and nothing waits for the host.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "bridge/Host.h"

enum class AdjustType { User = 0, Count = 1 };

enum class LoginType { loading_start = 0, loading_complete = 1 };

enum class AdsStatus { show_button = 0, show_ad = 1, click_ad = 2, complete_ad = 3, unloaded_ad = 4 };

enum class AdsPage {
  None = 0,
  offline_double,
  subsidy,
  study,
  expand_enrollment,
  all_reward,
  national_recruit,
  monster_invade,
  battle_chest,
  event_armsrace,
  double_income,
  sign_in,
  eggbreak,
  taskreward,
};

enum class PurchaseState { success = 0, failed = 1, quit = 2 };

enum class LevelUpType { unlock = 0, levelup = 1, seat_levelup = 2, time_levelup = 3 };

enum class ResType {
  ad = 0,
  lucky_draw,
  course,
  shop,
  adventure,
  battle_chest,
  task,
  course_upgrade,
  seat_upgrade,
  time_upgrade,
  teacher_unlock,
  room_build,
  decoration_upgrade,
  advanced_upgrade,
  enrollment_upgrade,
  course_buff_unlock,
  fountain_upgrade,
  tree_upgrade,
  smallbar_expansion,
  teacher_upgrade,
  rune_tree,
  role_advanced,
  fountain,
  affair_upgrade,
  tavern,
  offline,
  recruit,
  queue_unlock,
  queue_upgrade,
  battlefield_upgrade,
  monster_invade,
  event_armsrace,
  total_watchad,
  change_rune,
  change_essence,
  sign_in,
};

enum class UserSet {
  last_purchase_date = 0,
  last_purchase_rank,
  last_purchase_map,
  last_complete_ad,
  last_coin,
  last_gem,
  last_essence,
  last_treasure,
  last_start_date,
  last_rank,
};

enum class UserSetOnce {
  first_purchase_date = 0,
  first_purchase_map,
  first_purchase_dollar,
  first_purchase_id,
  first_purchase_type,
  first_purchase_rank,
  first_map1_date,
};

enum class UserAdd {
  total_iap_revenue = 0,
  total_purcharse_count,
  total_complete_ad,
  total_ad_price,
  total_get_gem,
  total_use_gem,
  total_get_essence,
  total_use_essence,
  total_get_treasure,
  total_use_treasure,
};

// The declared name of a value, as analytics receives it; "" for a value outside the enumeration.
std::string_view EnumName(AdsPage v);
std::string_view EnumName(AdsStatus v);
std::string_view EnumName(LoginType v);
std::string_view EnumName(PurchaseState v);
std::string_view EnumName(LevelUpType v);
std::string_view EnumName(ResType v);
std::string_view EnumName(UserSet v);
std::string_view EnumName(UserSetOnce v);
std::string_view EnumName(UserAdd v);

// A user property value of any kind the callers pass; the entry points check it against the property.
using LooseValue = std::variant<int, long long, double, std::optional<std::string>>;

class OrvMgr {
 public:
  // Attribution event: an empty token sends nothing. A User token is sent once per device: its preference flag
  // (keyed by the token) is set and flushed before sending. A Count token is sent every time.
  static void OnEvent(std::string_view eventName, std::string_view eventValue, std::string_view token, AdjustType type);
  static void OnEventBuild(int buildGroup);
  static void OnEventUnlockTeacher(int teacherGroup);
  static void OnEventBuildUpgrade(int buildGroup, int level);
  static void OnEventBuildSeat(int buildGroup, int seats);
  static void OnEventBuildServeTime(int buildGroup, float serveSeconds);
  // Only the highest milestone reached is sent; milestones jumped over are never sent.
  static void OnEventHonor(double honor);

  // User properties. A value of a kind the property does not take raises std::bad_cast and sends nothing.
  static void Evnet_UserSet(UserSet name, const LooseValue& value);
  static void Event_UserSetOnce(UserSetOnce name, const LooseValue& value);
  static void Event_UserAdd(UserAdd name, const LooseValue& value);

  // Behaviour events: the player-state row first, then their own values.
  static void Event_GuideClick(const std::optional<std::string>& step);
  static void Event_Login(LoginType type);
  static void Event_video_ads(AdsPage page, const std::optional<std::string>& platform, AdsStatus status, double price);
  static void Event_purchase(const std::string& productId, PurchaseState state, double price,
                             const std::string& currency, const std::string& orderId, double dollar, int purchaseType);
  static void Event_starup(int areaId);
  static void Event_build(const std::string& areaId);
  static void Event_task(const std::string& taskId, const std::string& taskName);
  static void Event_levelup(LevelUpType type, int areaId, const std::string& itemId, int level);
  static void Event_coin_get(ResType type, double amount, AdsPage page);
  static void Event_coin_use(ResType type, double amount, int areaId);
  static void Event_gem_get(ResType type, double amount, AdsPage page);
  static void Event_gem_use(ResType type, double amount, int areaId);
  static void Event_essence_get(ResType type, double amount);
  static void Event_essence_use(ResType type, double amount);
  static void Event_rune_get(ResType type, double amount);
  static void Event_rune_use(ResType type, double amount);

 private:
  static void Send(std::string_view method, std::vector<HostArg> args);
  static void SendWithRow(std::string_view method, std::vector<HostArg> own);
};
