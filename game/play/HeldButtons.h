#pragma once
/// Holds a set of the HUD's three controls from a given physics step on, as a finger would,
/// and writes down every press and release as replay events. The solver steers its runs
/// with it; the events it records replay to the same play through `ReplayPlayer` (both press
/// at the start of the stamped step, before any FixedUpdate, in the order recorded).
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/level/Replay.h"

namespace game {

/// Bits of a held set.
enum HeldButton : std::uint8_t { kHoldRight = 1, kHoldLeft = 2, kHoldJump = 4 };

class HeldButtons final : public engine::EngineSystem {
 public:
  /// Joins `engine`'s frame; step 0 is the next physics step. Add it where a
  /// `ReplayPlayer` would go (after the session is built) so both see the same order.
  HeldButtons(engine::Engine& engine, engine::IReplayTarget& target);
  ~HeldButtons() override;
  HeldButtons(const HeldButtons&) = delete;
  HeldButtons& operator=(const HeldButtons&) = delete;

  /// The set (`HeldButton` bits) held from the next physics step on.
  void Hold(std::uint8_t held) { m_wanted = held; }
  /// The set held now.
  std::uint8_t held() const { return m_held; }
  /// Physics steps begun since joining.
  std::uint64_t step() const { return m_step; }
  /// Every press and release so far, by step.
  const std::vector<engine::ReplayEvent>& events() const { return m_events; }

  void OnFixedStepBegin(float dt) override;

  /// The events that turn the set `from` into `to` at `step`: releases, then presses, each
  /// in the order right, left, jump.
  static void Diff(std::uint8_t from, std::uint8_t to, std::uint64_t step,
                   std::vector<engine::ReplayEvent>& out);

 private:
  engine::Engine& m_engine;
  engine::IReplayTarget& m_target;
  std::uint8_t m_held = 0;
  std::uint8_t m_wanted = 0;
  std::uint64_t m_step = 0;
  std::vector<engine::ReplayEvent> m_events;
};

}  // namespace game
