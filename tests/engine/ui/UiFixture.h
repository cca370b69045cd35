#pragma once
// A canvas in a headless engine with an interface system but no screen: layout, raycasts
// and pointer events run as on a device.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

class UiFixture : public testing::Test {
 protected:
  void SetUp() override {
    ui.SetScreenSize(1920, 1080);
    canvas = &e.CreateObject("Canvas").AddComponent<engine::Canvas>();
  }
  // A widget with a rect: anchors at one point, the given size and position.
  engine::GameObject& Widget(const char* name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size,
                             engine::Vec2 anchor = {0.5f, 0.5f}) {
    engine::GameObject& go = e.CreateObject(name, parent ? parent : &canvas->transform());
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return go;
  }
  void Layout() { ui.LayoutAll(); }
  engine::Engine e;
  engine::UiSystem ui{e, nullptr};
  engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
