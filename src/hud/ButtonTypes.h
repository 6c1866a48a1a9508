// The kinds of HUD button: each fixes the window a tap opens and the check of its red dot.
#pragma once

#include <string_view>

enum class ButtonTypes {
  Settings = 0,
  Action1 = 1,
  Action2 = 2,
  Action3 = 3,
  Action4 = 4,
  Shop = 5,
  Tujian = 6,
  Guanli = 7,
  Ditu = 8,
  Fuwen = 9,
  NoAd = 10,
  Task = 11,
  Debugger = 12,
  HideUI = 13,
  DoubleIncome = 14,
  Newbie = 15,
  SignIn = 16,
};

// The value's declared name; "" outside 0 to 16.
std::string_view ButtonTypeName(ButtonTypes type);
