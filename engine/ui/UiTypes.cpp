/*
 * Binds the interface's component types to fixed names in a registry that the caller passes in.
 * Each call pairs a C++ type with a string, so code that knows just a name can reach the type.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldText.h"

namespace engine {

// The string is what a lookup has to match, and the compiler does not compare it with the type:
// renaming a class leaves its old name registered.
void RegisterUiTypes(TypeRegistry& r) {
  r.add<RectTransform>("RectTransform");
  r.add<Canvas>("Canvas");
  r.add<SafeArea>("SafeArea");
  r.add<RectMask>("RectMask");
  r.add<Image>("Image");
  r.add<Text>("Text");
  r.add<Localize>("Localize");
  r.add<WorldText>("WorldText");
  r.add<Button>("Button");
  r.add<Slider>("Slider");
  r.add<GridLayoutGroup>("GridLayoutGroup");
  r.add<ScrollRect>("ScrollRect");
  r.add<RecycledList>("RecycledList");
  r.add<InputBlocker>("InputBlocker");
  r.add<UiParticles>("UiParticles");
  r.add<UiFigure>("UiFigure");
  r.add<OnScreenControl>("OnScreenControl");
}

}  // namespace engine
