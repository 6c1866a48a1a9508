/*
 * Turns game events into host analytics calls with positional argument lists. Send passes a call
 * straight on; SendWithRow first puts six player values in front of the event's own, and the
 * behaviour events go through it. Milestone methods pick a token name from a table or a condition
 * and pass it through SendUserToken to OnEvent, where a stored flag stops repeats. User properties
 * bypass the player row and check the kind of the given value before anything is sent. The only
 * state kept between calls is those preference flags, so callers may report the same milestone
 * again without sending it twice.
 */
#include "bridge/OrvMgr.h"

#include <array>
#include <climits>
#include <cmath>
#include <typeinfo>

#include "bridge/AdjustTokens.h"
#include "bridge/PlayerState.h"
#include "engine/store/Prefs.h"
#include "engine/values/Json.h"

namespace {

// The value is used directly as an index, so each name table must list its names in the order of
// the enumeration: AdsPage::subsidy is 2 and finds the third entry. Widening to a signed type lets
// the range check catch negative values as well.
template <std::size_t N, class E>
std::string_view NameOf(const std::array<std::string_view, N>& names, E v) {
  auto i = static_cast<long long>(v);
  return i >= 0 && i < (long long)N ? names[std::size_t(i)] : std::string_view();
}

// Truncation toward zero; values beyond the 32-bit range saturate instead of being undefined.
int TruncateToInt(double v) {
  // NaN fails both range comparisons below and would reach the cast, whose result is undefined for
  // it.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}

// A 32-bit integer, or a double truncated toward zero.
int IntOrTruncated(const LooseValue& v) {
  // A long long or a text is refused even when it would fit, so a timestamp cannot slip into a
  // 32-bit property.
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) return TruncateToInt(*d);
  throw std::bad_cast();
}

// Demands exactly the kind T, with no conversion between numbers: an int 5 given where a double is
// required raises std::bad_cast.
template <class T>
const T& Require(const LooseValue& v) {
  if (auto* p = std::get_if<T>(&v)) return *p;
  throw std::bad_cast();
}

// Accepts the host's clock as either integer width; an answer of another kind counts as 0.
long long TimeStamp() {
  HostResult r = Hosts::Call({HostClass::Analytics, HostCallKind::Static, "GetTimeStamp", {}});
  if (auto* l = std::get_if<long long>(&r)) return *l;
  if (auto* i = std::get_if<int>(&r)) return *i;
  return 0;
}

std::string IntText(int v) { return std::to_string(v); }

}  // namespace

std::string_view EnumName(AdsPage v) {
  static constexpr std::array<std::string_view, 14> n = {
      "None",          "offline_double",   "subsidy",        "study",        "expand_enrollment",
      "all_reward",    "national_recruit", "monster_invade", "battle_chest", "event_armsrace",
      "double_income", "sign_in",          "eggbreak",       "taskreward"};
  return NameOf(n, v);
}
std::string_view EnumName(AdsStatus v) {
  static constexpr std::array<std::string_view, 5> n = {"show_button", "show_ad", "click_ad", "complete_ad",
                                                        "unloaded_ad"};
  return NameOf(n, v);
}
std::string_view EnumName(LoginType v) {
  static constexpr std::array<std::string_view, 2> n = {"loading_start", "loading_complete"};
  return NameOf(n, v);
}
std::string_view EnumName(PurchaseState v) {
  static constexpr std::array<std::string_view, 3> n = {"success", "failed", "quit"};
  return NameOf(n, v);
}
std::string_view EnumName(LevelUpType v) {
  static constexpr std::array<std::string_view, 4> n = {"unlock", "levelup", "seat_levelup", "time_levelup"};
  return NameOf(n, v);
}
std::string_view EnumName(ResType v) {
  static constexpr std::array<std::string_view, 36> n = {
      "ad",
      "lucky_draw",
      "course",
      "shop",
      "adventure",
      "battle_chest",
      "task",
      "course_upgrade",
      "seat_upgrade",
      "time_upgrade",
      "teacher_unlock",
      "room_build",
      "decoration_upgrade",
      "advanced_upgrade",
      "enrollment_upgrade",
      "course_buff_unlock",
      "fountain_upgrade",
      "tree_upgrade",
      "smallbar_expansion",
      "teacher_upgrade",
      "rune_tree",
      "role_advanced",
      "fountain",
      "affair_upgrade",
      "tavern",
      "offline",
      "recruit",
      "queue_unlock",
      "queue_upgrade",
      "battlefield_upgrade",
      "monster_invade",
      "event_armsrace",
      "total_watchad",
      "change_rune",
      "change_essence",
      "sign_in",
  };
  return NameOf(n, v);
}
std::string_view EnumName(UserSet v) {
  static constexpr std::array<std::string_view, 10> n = {
      "last_purchase_date", "last_purchase_rank", "last_purchase_map", "last_complete_ad", "last_coin",
      "last_gem",           "last_essence",       "last_treasure",     "last_start_date",  "last_rank"};
  return NameOf(n, v);
}
std::string_view EnumName(UserSetOnce v) {
  static constexpr std::array<std::string_view, 7> n = {
      "first_purchase_date", "first_purchase_map",  "first_purchase_dollar", "first_purchase_id",
      "first_purchase_type", "first_purchase_rank", "first_map1_date"};
  return NameOf(n, v);
}
std::string_view EnumName(UserAdd v) {
  static constexpr std::array<std::string_view, 10> n = {
      "total_iap_revenue", "total_purcharse_count", "total_complete_ad", "total_ad_price",     "total_get_gem",
      "total_use_gem",     "total_get_essence",     "total_use_essence", "total_get_treasure", "total_use_treasure"};
  return NameOf(n, v);
}

// The host's answer is dropped, and nothing here catches an exception, so one raised by the call
// reaches the code that reported the event.
void OrvMgr::Send(std::string_view method, std::vector<HostArg> args) {
  Hosts::Call({HostClass::Analytics, HostCallKind::Static, std::string(method), std::move(args)});
}

// Arguments are matched by position: scene, honor, gold, gems, soul and runes take the first six
// places, and the event's own values start at the seventh. Adding or reordering a row value shifts
// every behaviour event.
void OrvMgr::SendWithRow(std::string_view method, std::vector<HostArg> own) {
  std::vector<HostArg> args;
  args.reserve(6 + own.size());
  if (const IPlayerState* s = PlayerState::Installed()) {
    args.emplace_back(s->CurrentScene());
    args.emplace_back(TruncateToInt(s->PlayerHonor()));
    // Gold is passed on untruncated, unlike the four amounts around it that are cut to 32-bit
    // integers, so it can exceed that range.
    args.emplace_back(s->PlayerGold());
    args.emplace_back(TruncateToInt(s->PlayerGems()));
    args.emplace_back(TruncateToInt(s->PlayerSoliderSoul()));
    args.emplace_back(TruncateToInt(s->PlayerRunes()));
  } else {
    // Without an installed player state the row is still sent, as zeros, with a double in gold's
    // place, so the event's own values keep their positions.
    for (HostArg a : {HostArg(0), HostArg(0), HostArg(0.0), HostArg(0), HostArg(0), HostArg(0)}) args.push_back(a);
  }
  for (auto& a : own) args.push_back(std::move(a));
  Send(method, std::move(args));
}

// ---- attribution tokens ----

void OrvMgr::OnEvent(std::string_view eventName, std::string_view eventValue, std::string_view token, AdjustType type) {
  // Checked before the preferences are touched, so an unconfigured token never leaves a flag under
  // an empty key.
  if (token.empty()) return;
  if (type == AdjustType::User) {
    auto& prefs = engine::Prefs::current();
    // Any non-zero value counts as sent.
    if (prefs.getInt(token, 0) != 0) return;
    // The flag goes first: a token whose call fails is not sent again.
    prefs.setInt(token, 1);
    prefs.save();
  }
  Send("OnEvent", {std::string(eventName), std::string(eventValue), std::string(token)});
}

namespace {
// An empty name skips the token lookup and ends in OnEvent's empty-token check, which is how the
// methods below say "no milestone". The once-only flag belongs to the token, not the name, so two
// names configured with the same token would be sent once between them.
void SendUserToken(std::string_view tokenName) {
  OrvMgr::OnEvent("", "", tokenName.empty() ? std::string_view() : AdjustTokens::Get(tokenName), AdjustType::User);
}
}  // namespace

void OrvMgr::OnEventBuild(int buildGroup) {
  std::string_view name;
  switch (buildGroup) {
    case 5:
      name = "Adjust_build_sword_act";
      break;
    case 6:
      name = "Adjust_build_shield_act";
      break;
    case 7:
      name = "Adjust_build_monstercombat_act";
      break;
    case 8:
      name = "Adjust_build_rune_act";
      break;
    case 11:
      name = "Adjust_build_dormitory1_act";
      break;
    case 13:
      name = "Adjust_build_archery_act";
      break;
    case 14:
      name = "Adjust_build_monsterresearch_act";
      break;
    case 15:
      name = "Adjust_build_2swords_act";
      break;
    case 16:
      name = "Adjust_build_chanting_act";
      break;
    case 17:
      name = "Adjust_build_office_act";
      break;
    case 24:
      name = "Adjust_build_restaurant_act";
      break;
    case 25:
      name = "Adjust_build_tavern_act";
      break;
    // Groups without a token leave the name empty, so building group 9, for example, sends
    // nothing.
    default:
      break;
  }
  SendUserToken(name);
}

void OrvMgr::OnEventUnlockTeacher(int teacherGroup) {
  static constexpr std::array<std::string_view, 8> names = {
      "Adjust_unlock_lance_act",    "Adjust_unlock_magra_act", "Adjust_unlock_galo_act", "Adjust_unlock_frien_act",
      "Adjust_unlock_savannah_act", "Adjust_unlock_lamak_act", "Adjust_unlock_adri_act", "Adjust_unlock_brana_act"};
  // Groups count from 1 and the table from 0: group 1 takes the first name, group 8 the last, and
  // 0 or 9 sends nothing.
  SendUserToken(teacherGroup >= 1 && teacherGroup <= 8 ? names[std::size_t(teacherGroup - 1)] : std::string_view());
}

void OrvMgr::OnEventBuildUpgrade(int buildGroup, int level) {
  struct Milestone {
    int group, level;
    std::string_view name;
  };
  static constexpr Milestone table[] = {
      {5, 30, "Adjust_buildUpgrade_sword_lv30_act"},
      {5, 40, "Adjust_buildUpgrade_sword_lv40_act"},
      {6, 20, "Adjust_buildUpgrade_shield_lv20_act"},
      {6, 40, "Adjust_buildUpgrade_shield_lv40_act"},
      {7, 20, "Adjust_buildUpgrade_monstercombat_lv20_act"},
      {7, 30, "Adjust_buildUpgrade_monstercombat_lv30_act"},
      {7, 50, "Adjust_buildUpgrade_monstercombat_lv50_act"},
      {8, 30, "Adjust_buildUpgrade_rune_lv30_act"},
      {8, 60, "Adjust_buildUpgrade_rune_lv60_act"},
      {13, 10, "Adjust_buildUpgrade_archery_lv10_act"},
      {14, 20, "Adjust_buildUpgrade_monsterresearch_lv20_act"},
      {15, 10, "Adjust_buildUpgrade_swords_lv10_act"},
      {16, 10, "Adjust_buildUpgrade_chanting_lv10_act"},
  };
  std::string_view name;
  // The level must match exactly. Group 5 at level 30 sends its token, but a report of level 31
  // does not make up for a missed 30, so callers need to report each level as it is reached.
  for (const auto& m : table)
    if (m.group == buildGroup && m.level == level) name = m.name;
  SendUserToken(name);
}

void OrvMgr::OnEventBuildSeat(int buildGroup, int seats) {
  // Only exactly six seats count; seven sends nothing.
  SendUserToken(buildGroup == 8 && seats == 6 ? "Adjust_buildSeat_rune_seats_6" : "");
}

void OrvMgr::OnEventBuildServeTime(int buildGroup, float serveSeconds) {
  // A shorter time is better, so the limit itself and everything below it qualify. Later, faster
  // times pass the test too, and the stored flag stops them.
  SendUserToken(buildGroup == 8 && serveSeconds <= 23.3f ? "Adjust_buildServe_rune_time_23s" : "");
}

void OrvMgr::OnEventHonor(double honor) {
  struct Milestone {
    double threshold;
    std::string_view name;
  };
  static constexpr Milestone table[] = {
      {2500, "Adjust_glory_2500"}, {2200, "Adjust_glory_2200"}, {2000, "Adjust_glory_2000"},
      {1300, "Adjust_glory_1300"}, {850, "Adjust_glory_850"},   {750, "Adjust_glory_750"},
      {480, "Adjust_glory_480"},
  };
  // The table must stay in descending order because the first threshold reached wins. Honor 900
  // fails 2500 down to 1300 and takes 850; in ascending order it would stop at 480. Below 480
  // nothing is sent.
  for (const auto& m : table) {
    if (honor >= m.threshold) {
      SendUserToken(m.name);
      return;
    }
  }
}

// ---- user properties ----

void OrvMgr::Evnet_UserSet(UserSet name, const LooseValue& value) {
  int n = static_cast<int>(name);
  // A property outside the enumeration is ignored before its value is looked at, so it does not
  // raise.
  if (n < 0 || n > 9) return;
  std::string prop(EnumName(name));
  switch (name) {
    case UserSet::last_purchase_date:
    case UserSet::last_complete_ad:
    case UserSet::last_start_date:
      // Dates need a 64-bit value; a plain int raises std::bad_cast while the arguments are being
      // built, before the host is called.
      Send("Event_UserSet", {prop, Require<long long>(value)});
      break;
    default:
      // Large balances saturate: a last_coin of 3000000000.0 is sent as 2147483647.
      Send("Event_UserSet", {prop, IntOrTruncated(value)});
      break;
  }
}

void OrvMgr::Event_UserSetOnce(UserSetOnce name, const LooseValue& value) {
  int n = static_cast<int>(name);
  if (n < 0 || n > 6) return;
  std::string prop(EnumName(name));
  switch (name) {
    case UserSetOnce::first_purchase_date:
    case UserSetOnce::first_map1_date:
      // The caller's value is ignored: the host's own clock dates these.
      Send("Event_UserSetOnce", {prop, TimeStamp()});
      break;
    case UserSetOnce::first_purchase_map:
    case UserSetOnce::first_purchase_rank:
      // Stricter than Evnet_UserSet: a rank held as a double is truncated there but raises
      // std::bad_cast here.
      Send("Event_UserSetOnce", {prop, Require<int>(value)});
      break;
    case UserSetOnce::first_purchase_dollar:
      Send("Event_UserSetOnce", {prop, Require<double>(value)});
      break;
    default:
      // The remaining two, purchase id and type, are optional texts; an empty optional passes the
      // kind check and is handed on as it is.
      Send("Event_UserSetOnce", {prop, HostArg(Require<std::optional<std::string>>(value))});
      break;
  }
}

void OrvMgr::Event_UserAdd(UserAdd name, const LooseValue& value) {
  int n = static_cast<int>(name);
  if (n < 0 || n > 9) return;
  std::string prop(EnumName(name));
  // The two money totals keep their fractions and use a separate host method for doubles. The
  // other totals are 32-bit integers, so a double amount of 2.9 adds 2.
  if (name == UserAdd::total_iap_revenue || name == UserAdd::total_ad_price) {
    Send("Event_UserAddD", {prop, Require<double>(value)});
  } else {
    Send("Event_UserAdd", {prop, IntOrTruncated(value)});
  }
}

// ---- behaviour events ----

void OrvMgr::Event_GuideClick(const std::optional<std::string>& step) {
  // An absent or empty step sends nothing, not even the player row.
  if (!step || step->empty()) return;
  SendWithRow("Event_GuideClick", {*step});
}

void OrvMgr::Event_Login(LoginType type) { SendWithRow("Event_Login", {EnumName(type)}); }

// Here AdsPage::None is sent as the text "None", whereas the coin and gem events turn it into an
// empty text.
void OrvMgr::Event_video_ads(AdsPage page, const std::optional<std::string>& platform, AdsStatus status, double price) {
  SendWithRow("Event_video_ads",
              {EnumName(page), HostArg(platform), EnumName(status), engine::json::generalNumber(price)});
}

void OrvMgr::Event_purchase(const std::string& productId, PurchaseState state, double price,
                            const std::string& currency, const std::string& orderId, double dollar, int purchaseType) {
  SendWithRow("Event_purchase", {productId, EnumName(state), price, currency, orderId, dollar, purchaseType});
}

void OrvMgr::Event_starup(int areaId) { SendWithRow("Event_starup", {IntText(areaId)}); }

void OrvMgr::Event_build(const std::string& areaId) { SendWithRow("Event_build", {areaId}); }

void OrvMgr::Event_task(const std::string& taskId, const std::string& taskName) {
  SendWithRow("Event_task", {taskId, taskName});
}

// The area id travels as text while the level stays an integer; the host receives them by position
// and kind, so both matter.
void OrvMgr::Event_levelup(LevelUpType type, int areaId, const std::string& itemId, int level) {
  SendWithRow("Event_levelup", {EnumName(type), IntText(areaId), itemId, level});
}

void OrvMgr::Event_coin_get(ResType type, double amount, AdsPage page) {
  // A gain that did not come from an advert placement carries an empty text in the last place, so
  // the argument count stays the same.
  SendWithRow("Event_coin_get", {EnumName(type), amount, page == AdsPage::None ? std::string_view() : EnumName(page)});
}

void OrvMgr::Event_coin_use(ResType type, double amount, int areaId) {
  // Spending reports the area in the place where earning reports the advert page.
  SendWithRow("Event_coin_use", {EnumName(type), amount, IntText(areaId)});
}

void OrvMgr::Event_gem_get(ResType type, double amount, AdsPage page) {
  SendWithRow("Event_gem_get", {EnumName(type), amount, page == AdsPage::None ? std::string_view() : EnumName(page)});
}

void OrvMgr::Event_gem_use(ResType type, double amount, int areaId) {
  SendWithRow("Event_gem_use", {EnumName(type), amount, IntText(areaId)});
}

// Essence and rune events carry only the source and the amount, with neither page nor area.
void OrvMgr::Event_essence_get(ResType type, double amount) {
  SendWithRow("Event_essence_get", {EnumName(type), amount});
}
void OrvMgr::Event_essence_use(ResType type, double amount) {
  SendWithRow("Event_essence_use", {EnumName(type), amount});
}
void OrvMgr::Event_rune_get(ResType type, double amount) { SendWithRow("Event_rune_get", {EnumName(type), amount}); }
void OrvMgr::Event_rune_use(ResType type, double amount) { SendWithRow("Event_rune_use", {EnumName(type), amount}); }
