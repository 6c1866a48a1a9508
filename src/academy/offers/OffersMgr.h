// The offers' part of the game scene: grants the products the offers sell on every confirmation, purchases and
// restores alike, saves each grant with what it gave in one full save (it is the bridge's grant service while it
// lives), and counts the double-income stock down once a second of play.
#pragma once

#include <string>

#include "bridge/BridgeServices.h"
#include "engine/kernel/Component.h"

class OffersMgr : public engine::Component, public IBridgeGrants {
 public:
  static inline OffersMgr* Instance = nullptr;
  ~OffersMgr() override;

  // IBridgeGrants
  void CommitGrant() override;

  // The double-income countdown step; stops for good once a bought package replaces the boost.
  void DoubleIncomeTick();

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;
  const engine::MethodTable* methodTable() const override;

 private:
  void Uninstall();
  void OnPaid(const std::string& productId, bool isRestore);
};
