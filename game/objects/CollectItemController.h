#pragma once
/// The pickup flight: sends item icons from where they were earned to their counter on the
/// screen. At most five icons fly per call; exactly one of them (the fifth, or the last when
/// fewer) carries the earner's callback, which runs when that icon lands. The flight itself
/// credits nothing: the earner's callback does (`AddToPlayer` makes one).
///
/// Lives on the interface overlay (under a `Canvas`); icons are made from `collecPref` as its
/// children and reused through `queueItemDisplay`. Pages and the HUD set `posCoin` and
/// `posHeart` to their counters' rect transforms (each with a `CollecItemTarget`).

#include <deque>
#include <functional>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ItemStack.h"
#include "game/frame/Singleton.h"
#include "game/objects/CollectItemDisplay.h"

namespace game {

class CollectItemController : public Singleton<CollectItemController> {
 public:
  static constexpr int kMaxIcons = 5;

  engine::TemplateRef collecPref{"templates/fx/CollectItemIcon.json"};
  engine::Ref<engine::RectTransform> posCoin;
  engine::Ref<engine::RectTransform> posHeart;
  std::deque<engine::Ref<CollectItemDisplay>> queueItemDisplay;
  engine::Ref<CollectItemDisplay> collectDisplay;

  void Fields(engine::FieldVisitor& f) override {
    f("collecPref", collecPref);
    f("posCoin", posCoin);
    f("posHeart", posHeart);
  }

  /// Icons start at a world point of the level, seen by the main camera.
  void GetCollection(ItemStack itemStack, engine::Vec3 positionWorld, std::function<void()> callback);
  /// Icons start at a canvas point of the overlay and scatter first.
  void GetColectionUI(ItemStack itemStack, engine::Vec3 position, std::function<void()> callback);

  /// An active icon ready to fly, or null when `collecPref` cannot be made (logged).
  CollectItemDisplay* GetQueue();
  /// `posHeart` for hearts, `posCoin` for every other item.
  engine::RectTransform* GetRectTarget(ItemID id) const;
  /// A world point in the overlay's canvas units (the point itself without camera or canvas).
  engine::Vec2 WorldToOverlay(engine::Vec3 positionWorld) const;

  /// A landed icon comes back for reuse.
  void GiveBack(CollectItemDisplay& display);

  /// A callback that adds `stack` to the player record (then runs `then`): the earner's
  /// usual landing callback.
  static std::function<void()> AddToPlayer(ItemStack stack, std::function<void()> then = {});

 private:
  void Fly(ItemStack itemStack, engine::Vec2 start, bool fromUi, std::function<void()> callback);
  mutable bool m_warnedNoView = false;  // the missing canvas or camera was reported
};

}  // namespace game
