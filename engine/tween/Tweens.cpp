/*
 * Builds the tweens and hands them to the engine's TweenManager. The transform shortcuts wrap a
 * getter and a setter in a ValueTween through Linked, which ties it to the game object; the shake
 * and the delayed call have tween classes of their own. End values are fixed at the call, while
 * start values are read when the delay has passed.
 */
#include "engine/tween/Tweens.h"

#include <cassert>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// The wait is the tween's duration, so completion marks its end and there is no value to apply.
class WaitTween : public Tween {
 public:
  explicit WaitTween(float seconds) : Tween(seconds) {}

 protected:
  void Apply(float) override {}
};

/// Piecewise-linear offsets from the starting scale, ending at zero.
class ShakeTween : public Tween {
 public:
  ShakeTween(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut)
      : Tween(duration),
        m_t(&t),
        m_strength(strength),
        m_vibrato(vibrato),
        m_randomness(Clamp(randomness, 0.0f, 180.0f)),
        m_fadeOut(fadeOut) {
    SetLink(&t);
    ease = Ease::Linear;
  }

 protected:
  void Begin() override {
    m_base = m_t->localScale();
    // Vibrato 10 over 0.5 seconds gives 5 segments and 6 points. The minimum of 2 keeps at least
    // one point between the two zero ends.
    const int segments = std::max(2, static_cast<int>(std::lround(m_vibrato * duration())));
    Random& rng = m_t->gameObject().engine().random();
    m_points.assign(static_cast<std::size_t>(segments) + 1, Vec3{});
    float angle = rng.Range(0.0f, 360.0f);
    for (int i = 1; i < segments; ++i) {
      // Each shake swings to the opposite side, give or take the randomness; with 0 it goes back
      // and forth along one line.
      angle += 180.0f + rng.Range(-m_randomness, m_randomness);
      // With 5 segments the strength falls from 0.8 at the first inner point to 0.2 at the fourth.
      const float fade = m_fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
      const float r = angle * kDegToRad;
      m_points[static_cast<std::size_t>(i)] =
          Vec3{std::cos(r) * m_strength.x * fade, std::sin(r) * m_strength.y * fade, 0.0f};
    }
  }
  void Apply(float e) override {
    const float pos = Clamp01(e) * static_cast<float>(m_points.size() - 1);
    // For 6 points, progress 0.5 gives pos 2.5, halfway between points 2 and 3. At progress 1 pos
    // is 5, and the cap at 4 keeps i + 1 inside the list while still landing on the last point.
    const auto i = std::min(static_cast<std::size_t>(pos), m_points.size() - 2);
    const Vec3 off = Vec3::Lerp(m_points[i], m_points[i + 1], pos - static_cast<float>(i));
    m_t->SetLocalScale(m_base + off);
  }

 private:
  Transform* m_t;
  Vec3 m_strength;
  int m_vibrato;
  float m_randomness;
  bool m_fadeOut;
  Vec3 m_base{};
  std::vector<Vec3> m_points;
};

// Moves the end angle to the nearest equivalent of the start: from 350 to 10 the difference of
// -340 becomes 20, so the tween runs to 370 rather than back through 180.
void AdjustRotation(RotateMode mode, Vec3& from, Vec3& to) {
  if (mode == RotateMode::FastBeyond360) return;
  to = Vec3{from.x + WrapAngle(to.x - from.x), from.y + WrapAngle(to.y - from.y),
            from.z + WrapAngle(to.z - from.z)};
}

template <class T>
TweenHandle Linked(Transform& t, std::function<T()> get, std::function<void(T)> set, T to, float duration,
                   typename ValueTween<T>::BeginHook hook = {}) {
  auto tween = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, duration, std::move(hook));
  // The getter and setter hold a bare Transform pointer, so the link must stop the tween once the
  // object is destroyed.
  tween->SetLink(&t.gameObject());
  return Tweens::Add(t.gameObject().engine(), std::move(tween));
}

}  // namespace

TweenHandle Tweens::Add(Engine& engine, std::shared_ptr<Tween> tween) {
  return engine.Service<TweenManager>().Add(std::move(tween));
}

TweenHandle Tweens::DelayedCall(Engine& engine, float delay, std::function<void()> callback,
                                bool ignoreTimeScale) {
  auto t = std::make_shared<WaitTween>(delay);
  t->ease = Ease::Linear;
  // The callback occupies the onComplete slot, so calling OnComplete on the returned handle
  // replaces it.
  t->onComplete = std::move(callback);
  t->SetIgnoreTimeScale(ignoreTimeScale);
  return Add(engine, std::move(t));
}

TweenHandle Tweens::Move(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return Linked<Vec3>(
      t, [p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, to, duration);
}

TweenHandle Tweens::MoveLocal(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return Linked<Vec3>(
      t, [p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, to, duration);
}

TweenHandle Tweens::Rotate(Transform& t, Vec3 toEuler, float duration, RotateMode mode) {
  Transform* p = &t;
  return Linked<Vec3>(
      t, [p] { return p->eulerAngles(); }, [p](Vec3 v) { p->SetEulerAngles(v); }, toEuler, duration,
      [mode](Vec3& from, Vec3& to) { AdjustRotation(mode, from, to); });
}

TweenHandle Tweens::RotateLocal(Transform& t, Vec3 toEuler, float duration, RotateMode mode) {
  Transform* p = &t;
  return Linked<Vec3>(
      t, [p] { return p->localEulerAngles(); }, [p](Vec3 v) { p->SetLocalEulerAngles(v); }, toEuler, duration,
      [mode](Vec3& from, Vec3& to) { AdjustRotation(mode, from, to); });
}

TweenHandle Tweens::Scale(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return Linked<Vec3>(
      t, [p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, to, duration);
}

TweenHandle Tweens::ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                               bool fadeOut) {
  return Add(t.gameObject().engine(),
             std::make_shared<ShakeTween>(t, duration, strength, vibrato, randomness, fadeOut));
}

}  // namespace engine
