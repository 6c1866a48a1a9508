// What the analytics reports need of the game: the player-state row sent before every behaviour event.
// The data layer installs its source (DatasManager); without one the row is all zeros.
#pragma once

class IPlayerState {
 public:
  virtual ~IPlayerState() = default;
  virtual int CurrentScene() const = 0;
  virtual double PlayerHonor() const = 0;
  virtual double PlayerGold() const = 0;
  virtual double PlayerGems() const = 0;
  virtual double PlayerSoliderSoul() const = 0;
  virtual double PlayerRunes() const = 0;
};

namespace PlayerState {
void Install(const IPlayerState* source);  // null uninstalls
const IPlayerState* Installed();
}  // namespace PlayerState
