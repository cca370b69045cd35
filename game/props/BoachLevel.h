#pragma once
/// The level sign: on the first frame its in-world text `txt` shows the translation of
/// "level" and the level's number counted from 1 (the `Map` of the object's parent). A sign
/// that shows a term instead (one with "{MAP_LEVEL}" in it) gets the number through
/// `TrainLocalize`, which runs each time the text is translated.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace engine {
class WorldText;
}

namespace game {

class Map;

class BoachLevel : public engine::Component {
 public:
  engine::Ref<engine::WorldText> txt;
  engine::Ref<game::Map> map;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Puts the level's number in for "{MAP_LEVEL}" of a translation being produced.
  void TrainLocalize(std::string& text) const;

 private:
  engine::Ref<engine::WorldText> m_hooked;
  engine::SubscriptionId m_hook = 0;
};

}  // namespace game
