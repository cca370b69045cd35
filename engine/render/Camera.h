#pragma once
/// The orthographic 2D camera. Its object's position is the centre of the view; the view is
/// `orthographicSize` world units from the centre to the top edge whatever the window, so a
/// wider screen sees more to the sides and nothing is ever stretched. The game is landscape:
/// windows narrower than 4:3 are letterboxed (bands above and below) and windows wider than
/// 21:9 pillarboxed (bands at the sides) to those limits; the interface canvases use the same
/// area (`FitViewport`), and the bands show `letterboxColor`.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  /// Narrowest and widest aspect ratios shown without bars.
  static constexpr float kMinAspect = 4.0f / 3.0f;
  static constexpr float kMaxAspect = 21.0f / 9.0f;

  /// Half the view's height, world units (> 0).
  float orthographicSize = 5.0f;
  /// Colour the world is cleared with before drawing.
  Color backgroundColor{0.45f, 0.72f, 0.93f, 1.0f};
  /// Bands of a screen without a camera: the interface's ink.
  static constexpr Color kDefaultLetterbox{0.17f, 0.14f, 0.25f, 1.0f};
  /// Colour of the bands outside the viewport (a window narrower than 4:3 or wider than
  /// 21:9); scenes set their theme's.
  Color letterboxColor = kDefaultLetterbox;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The enabled camera of `engine` drawn to its screen: the last one enabled, or null.
  static Camera* main(Engine& engine);
  /// The part of a `widthPx` x `heightPx` screen the game is drawn in: the whole screen from
  /// 4:3 to 21:9, else the centred rect of the nearer limit. Pixels from the top left.
  static Rect FitViewport(int widthPx, int heightPx);

  /// Size of the drawable area in pixels (set by the drawing system every frame; 1280 x 720
  /// until then). Sets the viewport inside it as described above.
  void SetScreenSize(int widthPx, int heightPx);
  int screenWidth() const { return m_screenW; }
  int screenHeight() const { return m_screenH; }
  /// The letterboxed area the world is drawn in, pixels from the top-left of the screen.
  Rect viewport() const { return m_viewport; }
  /// Width over height of the viewport.
  float aspect() const { return m_viewport.w / m_viewport.h; }
  /// Screen pixels per world unit.
  float pixelsPerUnit() const { return m_viewport.h / (2.0f * orthographicSize); }
  /// Half the view's width, world units.
  float halfWidth() const { return orthographicSize * aspect(); }

  /// Offset added to the view centre without moving the object (camera shake), world units.
  void SetShakeOffset(Vec2 offset) { m_shake = offset; }
  Vec2 shakeOffset() const { return m_shake; }
  /// Centre of the view in the world: object position plus shake.
  Vec2 viewCenter() const;
  /// What the camera sees: x, y of the bottom-left corner, width, height, in world units.
  Rect ViewRect() const;

  /// World point to screen pixels (origin top-left, y down).
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 WorldToScreen(Vec3 world) const { return WorldToScreen(world.xy()); }
  /// Screen pixels to the world point under them (z ignored).
  Vec2 ScreenToWorld(Vec2 screen) const;

 private:
  int m_screenW = 1280;
  int m_screenH = 720;
  Rect m_viewport{0, 0, 1280, 720};
  Vec2 m_shake{};
};

}  // namespace engine
