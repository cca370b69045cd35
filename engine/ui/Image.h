#pragma once
/// A sprite (or a plain colour) stretched over the object's rect. It can be drawn whole,
/// nine-sliced (corners kept, edges and middle stretched: panels and buttons of any size)
/// or filled: a bar that shows `fillAmount` of itself horizontally, vertically or as a
/// pie (radial 360) starting from `fillOrigin`.

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
  static constexpr std::array<std::pair<ImageType, std::string_view>, 3> names{
      {{ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<std::pair<FillMethod, std::string_view>, 3> names{
      {{FillMethod::Horizontal, "Horizontal"},
       {FillMethod::Vertical, "Vertical"},
       {FillMethod::Radial360, "Radial360"}}};
};

class Image : public Graphic {
 public:
  /// SVG under the data folder; empty: a plain rectangle of `color`.
  AssetPath sprite;
  ImageType type = ImageType::Simple;
  /// Sliced: width of the kept border, art pixels (all four sides).
  float sliceBorder = 0.0f;
  /// Sliced: canvas units per art pixel of the border.
  float borderScale = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
  /// 2 top, 3 left.
  int fillOrigin = 0;
  /// Shown fraction, 0..1.
  float fillAmount = 1.0f;
  /// Radial: the pie grows clockwise.
  bool fillClockwise = true;
  /// Simple: keep the art's aspect ratio inside the rect (centred).
  bool preserveAspect = false;

  void Fields(FieldVisitor& f) override;
  void DrawUi(UiDrawContext& ctx, const Affine2& toScreen) override;
  /// Sizes the rect to the art's own size (canvas unit per art pixel).
  void SetNativeSize();
  void SetSprite(std::string_view path) { sprite.path = std::string(path); }

 private:
  void DrawSliced(UiDrawContext& ctx, const Affine2& m, Rect r, float sx);
  void DrawRadial(UiDrawContext& ctx, NativeTexture* tex, const Affine2& m, Rect r, float u0, float v0,
                  float u1, float v1);
};

}  // namespace engine
