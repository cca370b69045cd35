#pragma once
/// A tween drives one value over time (or, with no value, waits: a delayed call).
/// Tweens are owned by the engine's `TweenManager`; game code keeps a `TweenHandle`.
///
/// Timing: after `delay`, each loop ("leg") lasts `duration` seconds. With `LoopType::Yoyo`
/// odd legs run backwards (the eased curve mirrored in time). `loops` = -1 loops for ever.
/// A scaled tween stands still while the time scale is 0; `SetUpdate(true)` makes it use
/// real time. A tween linked to an object stops, without touching it, once that object is
/// destroyed.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  virtual ~Tween() = default;

  float duration() const { return m_duration; }
  /// Seconds played, delay not included.
  double elapsed() const { return m_elapsed; }
  bool isPlaying() const { return !m_killed && !m_complete; }
  bool isComplete() const { return m_complete; }
  bool ignoresTimeScale() const { return m_ignoreTimeScale; }

  /// Advances by `dt` seconds of the clock this tween follows. Engine use.
  void Advance(double dt);
  /// Stops the tween. With `complete`, it first jumps to its final value and calls its
  /// completion callback (unless it already completed).
  void Kill(bool complete = false);
  bool isKilled() const { return m_killed; }

  // Settings (normally through TweenHandle).
  Ease ease = kDefaultEase;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  float delay = 0.0f;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  void SetIgnoreTimeScale(bool v) { m_ignoreTimeScale = v; }
  void SetLink(const Object* target) {
    m_link = target ? target->Life() : nullptr;
    m_linked = target != nullptr;
  }
  bool LinkLost() const { return m_linked && (!m_link || m_link->target == nullptr); }

 protected:
  explicit Tween(float duration) : m_duration(duration < 0.0f ? 0.0f : duration) {}
  /// Called once, when the delay has passed: capture the start value here.
  virtual void Begin() {}
  /// Sets the value at eased progress `e` (0 start, 1 end; may overshoot with Back/Elastic).
  virtual void Apply(float e) = 0;

 private:
  void ApplyAtLeg(std::int64_t leg, double fraction);
  void ApplyFinal();
  void Finish();

  float m_duration;
  double m_delayPassed = 0.0;
  double m_elapsed = 0.0;
  bool m_begun = false;
  bool m_complete = false;
  bool m_killed = false;
  bool m_ignoreTimeScale = false;
  bool m_linked = false;
  std::shared_ptr<ObjectLife> m_link;
};

/// A weak handle to a tween: empty, or pointing at a tween that may have ended.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<Tween> t) : m_tween(std::move(t)) {}

  /// True while the tween exists and has neither completed nor been killed.
  bool IsPlaying() const {
    auto t = m_tween.lock();
    return t && t->isPlaying();
  }
  bool IsActive() const { return IsPlaying(); }
  void Kill(bool complete = false) {
    if (auto t = m_tween.lock()) t->Kill(complete);
  }
  std::shared_ptr<Tween> Lock() const { return m_tween.lock(); }

  // Chainable settings; each does nothing on an empty handle.
  TweenHandle& SetEase(Ease e) {
    return With([&](Tween& t) { t.ease = e; });
  }
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return With([&](Tween& t) {
      t.loops = loops == 0 ? 1 : loops;
      t.loopType = type;
    });
  }
  TweenHandle& SetDelay(float seconds) {
    return With([&](Tween& t) { t.delay = seconds; });
  }
  TweenHandle& SetUpdate(bool ignoreTimeScale) {
    return With([&](Tween& t) { t.SetIgnoreTimeScale(ignoreTimeScale); });
  }
  TweenHandle& SetLink(const Object& target) {
    return With([&](Tween& t) { t.SetLink(&target); });
  }
  TweenHandle& OnUpdate(std::function<void()> f) {
    return With([&](Tween& t) { t.onUpdate = std::move(f); });
  }
  TweenHandle& OnComplete(std::function<void()> f) {
    return With([&](Tween& t) { t.onComplete = std::move(f); });
  }

 private:
  template <class F>
  TweenHandle& With(F&& f) {
    if (auto t = m_tween.lock()) f(*t);
    return *this;
  }
  std::weak_ptr<Tween> m_tween;
};

}  // namespace engine
