// The adventure spots and the special event rotation in the game scene: their windows, the spots' manager wired to
// the map points and spot template of the campus layout, and the event bar on the HUD.
#pragma once

class AcademyLayout;

namespace EventsScene {

// Places both windows, adds the layout's point check and the scene parts. Called by the battle's registration.
void Register();
// Throws LayoutError naming the file when the layout gives fewer map points than adventures may be open.
void CheckPoints(AcademyLayout& layout);

}  // namespace EventsScene
