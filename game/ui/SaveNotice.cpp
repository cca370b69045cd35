/*
 * Polls each frame for a usable notice line and passes it one pending notice, translated.
 */
#include "game/ui/SaveNotice.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Localization.h"
#include "game/data/DataManager.h"
#include "game/ui/TextNotify.h"

namespace game {

void SaveNotice::Fields(engine::FieldVisitor& f) { f("settle", settle); }

void SaveNotice::Update() {
  TextNotify* line = TextNotify::Existing();
  // The pointer is only compared, never followed. Losing the line also restarts the wait.
  if (line != m_line) {  // a new scene's line: wait for it to settle
    m_line = line;
    m_up = 0.0f;
  }
  if (!line) return;
  engine::Engine& engine = gameObject().engine();
  m_up += engine.time().unscaledDeltaTime;
  // Returning before `TakeNotice` leaves the notice pending until the line can show it.
  if (m_up < settle || line->IsShowing()) return;
  DataManager* data = DataManager::Existing();
  std::string term;
  if (data && data->TakeNotice(term)) line->Show(engine.Service<engine::Localization>().Translate(term));
}

}  // namespace game
