#pragma once
/// One pooled effect as authored data: its name (the key the callers use), the template
/// a copy is made from, and how long a shown copy stays before it returns to the pool.

#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace game {

struct EffectData {
  std::string effectName;
  engine::TemplateRef effectPrefab;
  float effectDuration = 1.0f;  ///< seconds, real time

  const std::string& EffectName() const { return effectName; }

  void Fields(engine::FieldVisitor& f) {
    f("effectName", effectName);
    f("effectPrefab", effectPrefab);
    f("effectDuration", effectDuration);
  }
};

/// The effects file (`EffectPool.effectsFile`): `{"effectDataList": [...]}`.
struct EffectList {
  std::vector<EffectData> effectDataList;
  void Fields(engine::FieldVisitor& f) { f("effectDataList", effectDataList); }
};

}  // namespace game
