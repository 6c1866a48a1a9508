// The income additions that the desk income shares with the study income: the online package bonus and the
// advert boost. DatasManager installs itself here; tests install a fake.
#pragma once

class IIncomeAdditions {
 public:
  virtual ~IIncomeAdditions() = default;
  // Online package bonus as a fraction (already divided by 100).
  virtual double AdditionOnLineInCome() const = 0;
  // 1 while the advert boost runs, else 0.
  virtual int AdditionAds() const = 0;
};

namespace IncomeAdditions {
void Install(const IIncomeAdditions* source);  // null uninstalls
const IIncomeAdditions* Installed();
double OnLineInCome();  // 0 when nothing is installed
int Ads();              // 0 when nothing is installed
}  // namespace IncomeAdditions
