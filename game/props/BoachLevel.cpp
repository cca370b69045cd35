/*
 * Writes the level's number into a text found among this object's children. Awake hooks the text's
 * translation, so a {MAP_LEVEL} mark can be filled in; Start finds the map on the direct parent
 * and sets the text.
 */
#include "game/props/BoachLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Localization.h"
#include "engine/ui/WorldText.h"
#include "game/play/Map.h"

namespace game {

namespace {

void ReplaceAll(std::string& s, std::string_view what, std::string_view with) {
  // Resumes after the inserted text, so a replacement containing the mark cannot loop forever.
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
}

}  // namespace

void BoachLevel::Fields(engine::FieldVisitor& f) {
  f("txt", txt);
  f("map", map);
}

void BoachLevel::Awake() {
  if (!txt) txt = GetComponentInChildren<engine::WorldText>(true);
  if (engine::WorldText* t = txt.Get()) {
    m_hooked = t;
    m_hook = t->onTranslate.Subscribe([this](std::string& text) { TrainLocalize(text); });
  }
}

void BoachLevel::OnDestroy() {
  // The callback captures `this`, so it must not outlive the component. m_hooked remembers the
  // text subscribed to, even if `txt` changes later.
  if (engine::WorldText* t = m_hooked.Get()) t->onTranslate.Unsubscribe(m_hook);
  m_hooked.Reset();
}

void BoachLevel::Start() {
  const engine::Transform* parent = transform().parent();
  map = parent ? parent->gameObject().GetComponent<Map>() : nullptr;
  engine::WorldText* t = txt.Get();
  const Map* m = map.Get();
  if (m == nullptr || t == nullptr) return;
  const std::string word = gameObject().engine().Service<engine::Localization>().Translate("level");
  // Levels count from 0 but show from 1.
  t->SetText(word + " " + std::to_string(m->LevelMap() + 1));
  t->Refresh();
}

void BoachLevel::TrainLocalize(std::string& text) const {
  const Map* m = map.Get();
  if (text.empty() || m == nullptr) return;
  ReplaceAll(text, "{MAP_LEVEL}", std::to_string(m->LevelMap() + 1));
}

}  // namespace game
