/*
 * Turns a wanted set of held buttons into press and release events at the start of a fixed step,
 * records them with the step number and plays them into the replay target.
 */
#include "game/play/HeldButtons.h"

namespace game {

namespace {

constexpr std::pair<std::uint8_t, const char*> kButtons[] = {
    {kHoldRight, "right"}, {kHoldLeft, "left"}, {kHoldJump, "jump"}};

}  // namespace

HeldButtons::HeldButtons(engine::Engine& engine, engine::IReplayTarget& target)
    : m_engine(engine), m_target(target) {
  m_engine.AddSystem(this);
}

HeldButtons::~HeldButtons() { LeaveEngine(); }

void HeldButtons::Diff(std::uint8_t from, std::uint8_t to, std::uint64_t step,
                       std::vector<engine::ReplayEvent>& out) {
  // Releases come before presses: from right and jump to left and jump gives release right, press
  // left, nothing for jump.
  for (const auto& [bit, name] : kButtons)
    if ((from & bit) && !(to & bit)) out.push_back({step, engine::ReplayAction::Release, name});
  for (const auto& [bit, name] : kButtons)
    if (!(from & bit) && (to & bit)) out.push_back({step, engine::ReplayAction::Press, name});
}

void HeldButtons::OnFixedStepBegin(float) {
  if (m_wanted != m_held) {
    const std::size_t first = m_events.size();
    Diff(m_held, m_wanted, m_step, m_events);
    // Plays only the events this step added.
    for (std::size_t i = first; i < m_events.size(); ++i) {
      if (m_events[i].action == engine::ReplayAction::Press)
        m_target.Press(m_events[i].button);
      else
        m_target.Release(m_events[i].button);
    }
    m_held = m_wanted;
  }
  // Counts unchanged steps too, so event times stay true.
  ++m_step;
}

}  // namespace game
