#pragma once
/// A cell of the level list: two level buttons, one above the other.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace game {

class LevelPage;
class LevelShow;
struct LevelEntry;

class GroupLevel : public engine::Component {
 public:
  /// Its two buttons, positions 0 and 1.
  std::vector<engine::Ref<game::LevelShow>> lstLevelSHow;

  void Fields(engine::FieldVisitor& f) override;

  /// Shows `map` on button `inDex`, or hides that button when there is no map.
  void Show(int inDex, const LevelEntry* map, LevelPage* levelPage);
};

}  // namespace game
