#pragma once
/// Registers the interface module's component types by name: RectTransform, Canvas,
/// SafeArea, RectMask, Image, Text, Localize, Button, Slider, GridLayoutGroup, ScrollRect,
/// RecycledList, InputBlocker, UiParticles, UiFigure, OnScreenControl, and WorldText (text in
/// the world, drawn with the interface's fonts).

namespace engine {
class TypeRegistry;
void RegisterUiTypes(TypeRegistry& registry);
}  // namespace engine
