#include "game/pages/ControlLayout.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/data/DataManager.h"

namespace game {

void ControlLayout::Fields(engine::FieldVisitor& f) {
  f("btn_Left", btn_Left);
  f("btn_Right", btn_Right);
  f("btn_Jump", btn_Jump);
  f("sizes", sizes);
  f("gap", gap);
  f("margin", margin);
}

void ControlLayout::Start() { ApplySaved(); }

// Settings change on another page; comparing two values a frame is all it costs.
void ControlLayout::Update() { ApplySaved(); }

void ControlLayout::ApplySaved() {
  DataManager* dm = DataManager::Existing();
  const SettingSave s = dm ? dm->PlayerData().SettingSave : SettingSave{};
  if (m_applied && s.LeftHanded == m_leftHanded && s.ControlSize == m_size) return;
  Apply(s.LeftHanded, s.ControlSize);
}

float ControlLayout::Diameter(int size) const {
  if (sizes.empty()) return 220.0f;
  const int i = std::clamp(size, 0, static_cast<int>(sizes.size()) - 1);
  return std::max(1.0f, sizes[static_cast<std::size_t>(i)]);
}

void ControlLayout::Apply(bool leftHanded, int size) {
  m_applied = true;
  m_leftHanded = leftHanded;
  m_size = size;
  const float d = Diameter(size);
  const float c = margin + d * 0.5f;  // a corner button's centre from its edges
  // side: 0 anchors to the left edge, 1 to the right; `x` counts inwards from that edge.
  auto place = [&](engine::RectTransform* rt, float side, float x) {
    if (rt == nullptr) return;
    rt->anchorMin = rt->anchorMax = {side, 0.0f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {side == 0.0f ? x : -x, c};
    rt->sizeDelta = {d, d};
  };
  const float inner = c + d + gap;
  if (!leftHanded) {
    place(btn_Left.Get(), 0.0f, c);
    place(btn_Right.Get(), 0.0f, inner);
    place(btn_Jump.Get(), 1.0f, c);
  } else {
    place(btn_Jump.Get(), 0.0f, c);
    place(btn_Left.Get(), 1.0f, inner);
    place(btn_Right.Get(), 1.0f, c);
  }
}

}  // namespace game
