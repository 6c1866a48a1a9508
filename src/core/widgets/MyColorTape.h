// A UI graphic drawing a colour gradient as a strip of quads: one band between each pair of neighbouring colours of
// its list, top to bottom or left to right. The mesh is rebuilt whenever size, colours or direction change.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/Ui.h"
#include "engine/values/Color.h"
#include "engine/values/Vector.h"

class MyColorTape : public engine::Graphic {
 public:
  enum class DrawDirection { Vertical = 0, Horizontal = 1 };

  struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color32&) const = default;
  };
  // One corner; positions relative to the pivot.
  struct UIVertex {
    engine::Vec3 position;
    Color32 color;
  };

  DrawDirection TapeDirection = DrawDirection::Vertical;
  std::vector<engine::Color> ColorLists{engine::Color::white(), engine::Color::black()};
  engine::Vec2 RectSize{};

  // The mesh, four corners per band in the order drawn; rebuilt first when it is out of date.
  const std::vector<UIVertex>& Vertices();
  // Forces a rebuild at the next look at the mesh.
  void SetVerticesDirty() { dirty_ = true; }

  static Color32 ToColor32(engine::Color c);

 protected:
  void onLateUpdate() override;

 private:
  bool Stale() const;
  void Rebuild();
  void AddVert(float x, float y, engine::Color c);

  std::vector<UIVertex> vertices_;
  bool dirty_ = true;
  // What the mesh was built from.
  DrawDirection builtDirection_ = DrawDirection::Vertical;
  std::vector<engine::Color> builtColors_;
  engine::Vec2 builtSize_{};
};
