/*
 * Turns an item stack into a handful of flying icons and makes sure a single one carries the
 * earner's callback. Both public entry points convert their start to a canvas point and meet in
 * Fly, which takes each icon from GetQueue and starts it with Move or MoveUI. A landed icon
 * returns through GiveBack and waits in queueItemDisplay for the next flight.
 */
#include "game/objects/CollectItemController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataManager.h"
#include "game/data/ItemData.h"

namespace game {

engine::RectTransform* CollectItemController::GetRectTarget(ItemID id) const {
  return id == ItemID::Heart ? posHeart.Get() : posCoin.Get();
}

// The point's z is dropped: the projection works from x and y alone.
engine::Vec2 CollectItemController::WorldToOverlay(engine::Vec3 positionWorld) const {
  const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  const engine::Camera* camera = engine::Camera::main(gameObject().engine());
  if (canvas == nullptr || camera == nullptr) {
    if (!m_warnedNoCanvas)
      engine::Log::Warning("COLLECT: no canvas or main camera; the flight starts at the world point as is");
    m_warnedNoCanvas = true;
    return positionWorld.xy();
  }
  return canvas->WorldToCanvas(*camera, positionWorld.xy());
}

void CollectItemController::GetCollection(ItemStack itemStack, engine::Vec3 positionWorld,
                                          std::function<void()> callback) {
  // An empty or negative stack launches nothing, and its callback is dropped without being run.
  if (itemStack.Amount <= 0) return;
  Fly(itemStack, WorldToOverlay(positionWorld), false, std::move(callback));
}

void CollectItemController::GetColectionUI(ItemStack itemStack, engine::Vec3 position,
                                           std::function<void()> callback) {
  if (itemStack.Amount <= 0) return;
  Fly(itemStack, position.xy(), true, std::move(callback));
}

void CollectItemController::Fly(ItemStack itemStack, engine::Vec2 start, bool fromUi,
                                std::function<void()> callback) {
  engine::RectTransform* target = GetRectTarget(itemStack.ItemID);
  if (target == nullptr)
    engine::Log::Warning(std::string("COLLECT: no counter for ") +
                         std::to_string(static_cast<int>(itemStack.ItemID)) +
                         "; the icons land where they start");
  const ItemData* data = itemStack.ItemData();
  // A stack of 3 flies three icons with the callback on i = 2; a stack of 50 flies five with it on
  // i = 4. The amount never reaches the icons, so crediting is up to the callback.
  const int count = itemStack.Amount < kMaxIcons ? itemStack.Amount : kMaxIcons;
  bool callbackGiven = false;
  for (int i = 0; i < count; ++i) {
    CollectItemDisplay* icon = GetQueue();
    const bool carrier = (i == count - 1);
    // If the third of five icons fails, the first two are already flying without a callback, so
    // running it here cannot pay twice.
    if (icon == nullptr) {
      // No icon can be made: the earner is still called back, at once.
      if (!callbackGiven && callback) callback();
      return;
    }
    std::function<void()> cb;
    if (carrier && !callbackGiven) {
      cb = std::move(callback);
      callbackGiven = true;
    }
    if (fromUi)
      icon->MoveUI(data, start, target, std::move(cb));
    else
      icon->Move(data, start, target, std::move(cb));
  }
}

// Takes the icon that has waited longest, discarding references whose object is gone, and
// instantiates a new one under this transform once the queue runs dry.
CollectItemDisplay* CollectItemController::GetQueue() {
  CollectItemDisplay* display = nullptr;
  while (display == nullptr && !queueItemDisplay.empty()) {
    display = queueItemDisplay.front().Get();  // a destroyed icon reads as none
    queueItemDisplay.pop_front();
  }
  if (display == nullptr) {
    auto made = engine::Templates::Instantiate(gameObject().engine(), collecPref, &transform());
    CollectItemDisplay* fresh = made.ok() ? made.root->GetComponent<CollectItemDisplay>() : nullptr;
    if (fresh == nullptr) {
      engine::Log::Error("COLLECT: icon template " + collecPref.path + " makes no CollectItemDisplay" +
                         (made.ok() ? std::string() : ": " + made.ErrorText()));
      for (engine::GameObject* root : made.roots) gameObject().engine().Destroy(root);
      return nullptr;
    }
    display = fresh;
    display->Init(*this);
  }
  display->transform().SetAsLastSibling();  // the newest icon draws on top
  // Must come before the flight starts: an icon's OnDisable clears its callback and target, so
  // those are set only on an icon already switched on.
  display->gameObject().SetActive(true);
  collectDisplay.Reset(display);
  return display;
}

// An icon queued twice could be handed to two flights; the second Launch would kill the first
// one's tween and overwrite its callback.
void CollectItemController::GiveBack(CollectItemDisplay& display) {
  for (const auto& q : queueItemDisplay)
    if (q.Get() == &display) return;
  queueItemDisplay.emplace_back(&display);
}

// The stack is captured by value and the data manager looked up at landing time, so the earner may
// be gone by then. `then` runs after the record is updated and can read the new total.
std::function<void()> CollectItemController::AddToPlayer(ItemStack stack, std::function<void()> then) {
  return [stack, then = std::move(then)] {
    if (DataManager* dm = DataManager::Instance()) dm->PlayerData().AddItem(stack);
    if (then) then();
  };
}

}  // namespace game
