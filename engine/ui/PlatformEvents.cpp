/*
 * Drains the SDL event queue at the start of a frame, offers each event to the interface and then
 * passes pause, focus and key notices on through the engine and keyDown. A quit event only sets a
 * flag for the app's loop to read.
 */
#include "engine/ui/PlatformEvents.h"

#include <SDL_events.h>

#include "engine/ui/InputInternal.h"
#include "engine/ui/UiSystem.h"

namespace engine {

PlatformEvents::PlatformEvents(Engine& engine) : m_engine(engine) { m_engine.AddSystem(this); }

PlatformEvents::~PlatformEvents() { LeaveEngine(); }

void PlatformEvents::OnFrameBegin() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    // The interface goes first because keyDown reports whether it answered the key; without an
    // interface that is false.
    const bool answered = m_ui != nullptr && m_ui->HandleEvent(NativeEvent{ev});
    switch (ev.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        m_quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        m_engine.SendApplicationPause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        m_engine.SendApplicationPause(false);
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_engine.SendApplicationFocus(false);
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_engine.SendApplicationFocus(true);
        break;
      case SDL_KEYDOWN:
        if (!ev.key.repeat) keyDown.Emit(ev.key.keysym.sym, answered);
        break;
      default:
        break;
    }
  }
}

}  // namespace engine
