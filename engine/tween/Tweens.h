#pragma once
/// Making tweens: any value through a getter and a setter, the transform shortcuts, delayed
/// calls and the scale shake. Every function adds the tween to an engine (the one given, or
/// the transform's) and returns its handle; set ease, loops and callbacks on the handle.

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;
class Transform;

/// How a rotation tween reaches its end angles.
enum class RotateMode {
  Fast,           ///< the shortest way round, never more than 180 degrees per axis
  FastBeyond360,  ///< literally from the start to the end angles (720 turns twice)
};

namespace detail {
inline float Interpolate(float a, float b, float e) { return a + (b - a) * e; }
inline int Interpolate(int a, int b, float e) {
  return static_cast<int>(std::lround(static_cast<double>(a) + (b - a) * static_cast<double>(e)));
}
inline Vec2 Interpolate(Vec2 a, Vec2 b, float e) { return a + (b - a) * e; }
inline Vec3 Interpolate(Vec3 a, Vec3 b, float e) { return a + (b - a) * e; }
inline Color Interpolate(Color a, Color b, float e) { return Color::Lerp(a, b, e); }
}  // namespace detail

/// A tween of one value of type T (float, int, Vec2, Vec3, Color).
template <class T>
class ValueTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  /// Adjusts the captured start and the end when the tween begins (rotation modes).
  using BeginHook = std::function<void(T& from, T& to)>;

  ValueTween(Getter get, Setter set, T to, float duration, BeginHook hook = {})
      : Tween(duration), m_get(std::move(get)), m_set(std::move(set)), m_to(to), m_hook(std::move(hook)) {}

 protected:
  void Begin() override {
    m_from = m_get ? m_get() : m_to;
    if (m_hook) m_hook(m_from, m_to);
  }
  void Apply(float e) override {
    if (m_set) m_set(detail::Interpolate(m_from, m_to, e));
  }

 private:
  Getter m_get;
  Setter m_set;
  T m_from{};
  T m_to;
  BeginHook m_hook;
};

class Tweens {
 public:
  template <class T>
  static TweenHandle To(Engine& engine, std::function<T()> get, std::function<void(T)> set, T to,
                        float duration) {
    return Add(engine, std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, duration));
  }

  /// Calls `callback` after `delay` seconds (real seconds when `ignoreTimeScale`) of `engine`.
  static TweenHandle DelayedCall(Engine& engine, float delay, std::function<void()> callback,
                                 bool ignoreTimeScale = false);

  // Transform shortcuts; each is linked to the transform's object.
  static TweenHandle Move(Transform& t, Vec3 to, float duration);
  static TweenHandle MoveLocal(Transform& t, Vec3 to, float duration);
  static TweenHandle Rotate(Transform& t, Vec3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
  static TweenHandle RotateLocal(Transform& t, Vec3 toEuler, float duration,
                                 RotateMode mode = RotateMode::Fast);
  static TweenHandle Scale(Transform& t, Vec3 to, float duration);
  static TweenHandle Scale(Transform& t, float to, float duration) {
    return Scale(t, Vec3{to, to, to}, duration);
  }

  /// Shakes the local scale around its value at the start and returns to it.
  /// `vibrato`: shakes per second; `randomness`: 0..180 degrees of direction change
  /// between shakes; `fadeOut`: the shake dies down towards the end.
  static TweenHandle ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                                float randomness = 90.0f, bool fadeOut = true);

  static TweenHandle Add(Engine& engine, std::shared_ptr<Tween> tween);
};

}  // namespace engine
