// The academy's figures as the management window's statistics tab shows them, taken when asked: income per
// minute, the recruiting rate the registration desk can actually serve, the soldiers waiting and the beds.
#pragma once

namespace AcademyStatistics {
// Gold per minute of the built rooms.
double IncomePerMinute();
// The office's base recruits per minute, without a campaign's bonus.
double OfficeRate();
// Customers per minute of the registration desk's working staff (desks 0 to 2), truncated.
int DeskRate();
// The smaller of the two: the intake the academy serves.
double RecruitRate();
// Soldiers in every line of the scene.
int QueueCount();
// Beds of the built dormitories.
int DormitoryBeds();
}  // namespace AcademyStatistics
