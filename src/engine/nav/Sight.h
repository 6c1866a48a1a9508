// The 2D sight test of behaviour-tree tasks: within a distance, inside a field of view around the observer's
// up axis, and no wall of the walkable space in between.
#pragma once

namespace engine {

class GameObject;

class Sight {
 public:
  // Walls on the layers set in `ignoreLayers` (bit n = layer n) do not block the view. A field of view of 360
  // or more sees all around. A missing or inactive target is never seen.
  static bool canSee(const GameObject* observer, const GameObject* target, float viewDistance = 5,
                     float fovDegrees = 360, unsigned ignoreLayers = 0);
};

}  // namespace engine
