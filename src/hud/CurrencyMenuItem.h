// The counters of the top resource bar: each shows its currency in the short number form and counts to a new
// value over 3 s instead of jumping. Gold and gems are also buttons into the shop (tabs 4 and 3).
#pragma once

#include "core/texts/NewTextEx.h"
#include "data/economy/ChangeNotify.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

class CurrencyMenuItem : public engine::Component {
 public:
  double TempValue() const { return _tempValue; }

 protected:
  virtual double Currency() const = 0;
  virtual ChangeNotifys Kind() const = 0;
  virtual NewTextEx* Label() const = 0;
  virtual engine::Button* ShopButton() const { return nullptr; }
  virtual int ShopTab() const { return 0; }

  void onStarted() override;

 private:
  void OnChange(ChangeNotifys kind);
  double _tempValue = 0;
};

class JinbiMenuItem : public CurrencyMenuItem {
 public:
  engine::Handle<NewTextEx> JinbiTxt;
  engine::Handle<engine::Button> btOpenShopToCoin;

 protected:
  double Currency() const override;
  ChangeNotifys Kind() const override { return ChangeNotifys::GoldChange; }
  NewTextEx* Label() const override { return JinbiTxt.get(); }
  engine::Button* ShopButton() const override { return btOpenShopToCoin.get(); }
  int ShopTab() const override { return 4; }
};

class ZuanshiMenuItem : public CurrencyMenuItem {
 public:
  engine::Handle<NewTextEx> ZuanshiTxt;
  engine::Handle<engine::Button> OpenShopToZuanshi;

 protected:
  double Currency() const override;
  ChangeNotifys Kind() const override { return ChangeNotifys::GemsChange; }
  NewTextEx* Label() const override { return ZuanshiTxt.get(); }
  engine::Button* ShopButton() const override { return OpenShopToZuanshi.get(); }
  int ShopTab() const override { return 3; }
};

class ChengjiuMenuItem : public CurrencyMenuItem {
 public:
  engine::Handle<NewTextEx> HonorTxt;

 protected:
  double Currency() const override;
  ChangeNotifys Kind() const override { return ChangeNotifys::HonorChange; }
  NewTextEx* Label() const override { return HonorTxt.get(); }
};
