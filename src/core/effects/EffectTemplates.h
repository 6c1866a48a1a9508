// The game scene's effect managers with their templates, built in code: the flying icons on the interface
// (UIEffectMgr) and the effects in the world (EffectMgr). Templates stand hidden under their manager.
#pragma once

namespace engine {
class GameObject;
}
class EffectMgr;
class UIEffectMgr;

namespace EffectTemplates {
// The arrow's skeleton in the animation data ("lan", "lv").
inline constexpr const char* ArrowSkeleton = "arrow";
// "UIEffectMgr" under the interface canvas: icons, flash, amount label, arrival bursts and the new-soldier trail.
UIEffectMgr* BuildUIEffects(engine::GameObject& canvas);
// "EffectMgr" at the scene root: floating numbers, sparkles, staff and dressing effects, the arrow.
EffectMgr* BuildWorldEffects();
}  // namespace EffectTemplates
