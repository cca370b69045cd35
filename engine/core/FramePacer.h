#pragma once
/// Paces a loop with a window to the rate its engine asks for (`Engine::FrameRate`): play at
/// 60 frames a second, menus at 30. Each frame is given its slot on a steady time line, so a
/// rate of 30 stays 30 on average even when presents round up to the display's refresh; a
/// loop that fell behind by more than a frame starts the line again instead of hurrying.
///
///     const auto wait = pacer.WaitAfter(Clock::now(), engine.FrameRate(), vsyncPresented);
///     std::this_thread::sleep_for(wait);

#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  /// How long to wait after a frame that ended at `now` before the next starts, at `fps`
  /// frames a second. `displayPaced`: the frame's present already waited for the display's
  /// refresh (vsync, about 60 Hz); at 60 or more the display then sets the pace alone, since
  /// a sleep on top could miss the next refresh.
  Clock::duration WaitAfter(Clock::time_point now, int fps, bool displayPaced);

 private:
  Clock::time_point m_slot{};  // when the last frame's slot started; zero: no frame yet
};

}  // namespace engine
