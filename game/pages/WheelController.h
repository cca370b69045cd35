#pragma once
/// The lucky-spin wheel: eight slots filled once from the wheel's reward list, a weighted
/// random pick walked backwards from the slot that won last, fixed results at the 10th, 50th
/// and 150th counted spin, and the turn itself: ten clockwise turns plus the steps, 3.5 s
/// OutQuart with the spin loop sounding, then the win sound and six light flashes.
///
/// Slot i sits 45 degrees clockwise of slot i - 1, so a step backwards is one slot's turn of
/// the wheel clockwise and the winner ends under the pointer, where slot 0 starts.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"
#include "game/data/EventItemChange.h"
#include "game/data/Pack.h"
#include "game/ui/PageBase.h"

namespace engine {
class AudioSource;
class Image;
class Random;
class Transform;
}  // namespace engine

namespace game {

class WheelSlot;

class WheelController : public engine::Component {
 public:
  static constexpr int kSlots = 8;
  static constexpr float kSlotDegrees = 45.0f;
  static constexpr float kTurns = 3600.0f;  ///< degrees of the ten full turns
  static constexpr float kSpinSeconds = 3.5f;
  static constexpr float kFlashSeconds = 0.2f;  ///< one light flash
  static constexpr int kFlashes = 6;
  /// The range of the random draw, percent.
  static constexpr float kDrawMin = 0.5f, kDrawMax = 100.0f;

  /// The wheel's rectangle, turned about its depth axis.
  engine::Ref<engine::Transform> wheel;
  /// In wheel order.
  std::vector<engine::Ref<WheelSlot>> lstWheelSlot;
  /// Flashes after a spin.
  engine::Ref<engine::Image> imgLight;
  engine::Ref<engine::AudioSource> soundWheel;
  engine::Ref<engine::AudioSource> soundWin;

  engine::Ref<PageBase> spinPage;
  bool IsRender = false;
  bool IsWheel = false;
  int curIndexSlot = 0;
  std::vector<Pack> lstResult;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The wheel's reward list (`DataManager::LstWheelReward`; empty without one).
  const std::vector<Pack>& lstReward() const;
  void Init(PageBase* page);
  /// Stops counting a spin as running, fills the slots the first time and redraws them.
  void Show();
  /// Spins and hands the result to `callBack`; nothing while a spin runs.
  void Run(std::function<void(const std::vector<Pack>&)> callBack);

  /// The slot a spin at count `amountWheel` must land on (10 → 6, 50 → 3, 150 → 5), or none.
  static std::optional<int> FixedSlot(int amountWheel);
  /// Steps backwards from `curIndexSlot` for the spin at count `amountWheel`.
  int GetStepMore(int amountWheel);
  /// The fixed result of the count, or none (50 and 150 only while the ball is not held).
  std::optional<Pack> GetPackReward(int amountWheel) const;
  /// A weighted pick walked from slot 7 down (the ten-spin draw).
  int GetIndexReward();
  Pack GetRandomReward();
  /// The weighted walk: from `start`, step backwards (wrapping) subtracting each visited
  /// slot's weight from `r` until it is used up; the number of steps. `weights` must sum
  /// above 0 (checked by the callers).
  static int WalkBack(const std::vector<float>& weights, int start, float r);
  /// False (logged once per call) when the slot weights cannot end a pick.
  bool WeightsUsable() const;
  /// The whole depth angle of the wheel now (degrees; not wrapped).
  float WheelAngle() const { return m_angle; }

 private:
  std::vector<float> Weights() const;
  float Draw();
  void OnItemChange(const EventStruct::EventItemChange& e);
  void SetAngle(float degrees);
  void Flash(std::function<void(const std::vector<Pack>&)> callBack);
  float m_angle = 0.0f;
};

}  // namespace game
