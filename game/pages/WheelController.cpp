/*
 * Chooses a prize by weight or by spin count, then turns the wheel to it. Run settles the result
 * and moves curIndexSlot first; the tween just plays that decision, and Flash ends it by clearing
 * IsWheel and calling back. GetPackReward and GetRandomReward draw without moving the wheel. Slot
 * i takes reward i in Show, and the fixed prizes rely on that match.
 */
#include "game/pages/WheelController.h"

#include <numeric>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/data/DataManager.h"
#include "game/data/ItemExtentions.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"
#include "game/pages/WheelSlot.h"

namespace game {

namespace {
// Static because lstReward returns a reference, which must stay valid after the call.
const std::vector<Pack>& NoRewards() {
  static const std::vector<Pack> kNone;
  return kNone;
}
// In C++ the remainder of a negative number is not positive, so kSlots is added and the remainder
// taken again: -1 becomes kSlots - 1.
int Wrap(int i) {
  return ((i % WheelController::kSlots) + WheelController::kSlots) % WheelController::kSlots;
}
}  // namespace

void WheelController::Fields(engine::FieldVisitor& f) {
  f("wheel", wheel);
  f("lstWheelSlot", lstWheelSlot);
  f("imgLight", imgLight);
  f("soundWheel", soundWheel);
  f("soundWin", soundWin);
  f("spinPage", spinPage);
}

void WheelController::OnEnable() {
  EventDispatcher::AddListener(gameObject().engine(), this, &WheelController::OnItemChange);
}

void WheelController::OnDisable() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &WheelController::OnItemChange);
  // A page closed mid-turn (leaving the scene) leaves no loop sounding.
  if (engine::AudioSource* s = soundWheel.Get()) s->Stop();
}

void WheelController::OnDestroy() { Extentions::KillTween(tween); }

const std::vector<Pack>& WheelController::lstReward() const {
  const DataManager* dm = DataManager::Existing();
  return dm ? dm->LstWheelReward() : NoRewards();
}

void WheelController::Init(PageBase* page) {
  spinPage = page;
  IsRender = false;
}

void WheelController::OnItemChange(const EventStruct::EventItemChange& e) {
  if (Extentions::IsBall(e.ItemID) || e.ItemID == ItemID::Free_Skin) Show();
}

void WheelController::Show() {
  IsWheel = false;
  const std::vector<Pack>& rewards = lstReward();
  // The rewards are copied on the first Show after Init; later calls, such as those from
  // OnItemChange, just redraw the slots.
  if (!IsRender) {
    if (rewards.size() > lstWheelSlot.size())
      engine::Log::Error("WheelController: " + std::to_string(rewards.size()) + " wheel rewards for " +
                         std::to_string(lstWheelSlot.size()) + " slots; the rest never show");
    for (std::size_t i = 0; i < lstWheelSlot.size() && i < rewards.size(); ++i)
      if (WheelSlot* slot = lstWheelSlot[i].Get()) {
        slot->item = rewards[i];
        slot->wheelController = this;
      }
    IsRender = true;
  }
  for (const auto& ref : lstWheelSlot)
    if (WheelSlot* slot = ref.Get()) slot->Show();
}

std::vector<float> WheelController::Weights() const {
  std::vector<float> w(kSlots, 0.0f);
  // A missing slot keeps weight 0, so it uses up nothing of a draw.
  for (int i = 0; i < kSlots && i < static_cast<int>(lstWheelSlot.size()); ++i)
    if (const WheelSlot* slot = lstWheelSlot[static_cast<std::size_t>(i)].Get())
      w[static_cast<std::size_t>(i)] = slot->PercentRandom();
  return w;
}

bool WheelController::WeightsUsable() const {
  const std::vector<float> w = Weights();
  float total = 0.0f;
  for (float v : w) total += std::max(0.0f, v);
  if (total > 0.0f) return true;
  engine::Log::Error("WheelController: the slot weights sum to nothing; a pick could never end");
  return false;
}

float WheelController::Draw() { return gameObject().engine().random().Range(kDrawMin, kDrawMax); }

// Steps back from start, taking each slot's weight off r until nothing is left, and returns the
// number of steps. With weights {10, 20, 30}, start 0 and r 35, slot 2 leaves 5 and slot 1 leaves
// -15: two steps, ending on slot 1. A draw above the total goes round again. Callers ask
// WeightsUsable first, as zero weights would never use up a positive r.
int WheelController::WalkBack(const std::vector<float>& weights, int start, float r) {
  const int n = static_cast<int>(weights.size());
  if (n == 0) return 0;
  int i = start, steps = 0;
  do {
    i = ((i - 1) % n + n) % n;
    r -= weights[static_cast<std::size_t>(i)];
    ++steps;
  } while (r > 0.0f);
  return steps;
}

// The number serves both as a slot index and as an index into the reward list, so reordering the
// rewards changes these prizes.
std::optional<int> WheelController::FixedSlot(int amountWheel) {
  switch (amountWheel) {
    case 10:
      return 6;
    case 50:
      return 3;
    case 150:
      return 5;
    default:
      return std::nullopt;
  }
}

int WheelController::GetStepMore(int amountWheel) {
  // Run takes these steps off curIndexSlot again and so lands on the fixed slot: from slot 5 to
  // slot 3 is 2 steps.
  if (const std::optional<int> fixed = FixedSlot(amountWheel)) return Wrap(curIndexSlot - *fixed);
  if (!WeightsUsable()) return 0;
  return WalkBack(Weights(), curIndexSlot, Draw());
}

std::optional<Pack> WheelController::GetPackReward(int amountWheel) const {
  const std::vector<Pack>& rewards = lstReward();
  const std::optional<int> fixed = FixedSlot(amountWheel);
  if (!fixed || *fixed >= static_cast<int>(rewards.size())) return std::nullopt;
  const Pack& pack = rewards[static_cast<std::size_t>(*fixed)];
  // The prize at 10 is given whatever the player owns. At 50 and 150, owning the pack's first item
  // gives no pack, and the ten-spin draw falls back to the weights.
  if (amountWheel != 10) {
    DataManager* dm = DataManager::Existing();
    if (pack.lstReward.empty() || dm == nullptr) return std::nullopt;
    if (dm->PlayerData().GetItemStackByID(pack.lstReward.front().ItemID).Amount > 0) return std::nullopt;
  }
  return pack;
}

int WheelController::GetIndexReward() {
  if (!WeightsUsable()) return 0;
  // Walks from slot 0 and not from curIndexSlot, so the wheel's position plays no part; 2 steps
  // mean slot kSlots - 2.
  return Wrap(-WalkBack(Weights(), 0, Draw()));
}

Pack WheelController::GetRandomReward() {
  const int i = GetIndexReward();
  if (i < static_cast<int>(lstWheelSlot.size()))
    if (const WheelSlot* slot = lstWheelSlot[static_cast<std::size_t>(i)].Get()) return slot->Item();
  return Pack{};
}

void WheelController::SetAngle(float degrees) {
  // Holds the running total that the tween reads and writes, so the next turn starts where this
  // one stopped.
  m_angle = degrees;
  if (engine::Transform* t = wheel.Get()) {
    engine::Vec3 e = t->localEulerAngles();
    e.z = degrees;
    t->SetLocalEulerAngles(e);
  }
}

void WheelController::Run(std::function<void(const std::vector<Pack>&)> callBack) {
  if (IsWheel) return;
  IsWheel = true;
  lstResult.clear();
  DataManager* dm = DataManager::Existing();
  const int count = dm ? dm->PlayerData().SpineSave.amountWheel : 0;
  const int a = GetStepMore(count);
  curIndexSlot = Wrap(curIndexSlot - a);
  if (curIndexSlot < static_cast<int>(lstWheelSlot.size()))
    if (const WheelSlot* slot = lstWheelSlot[static_cast<std::size_t>(curIndexSlot)].Get())
      lstResult.push_back(slot->Item());
  if (engine::AudioSource* s = soundWheel.Get()) {
    s->loop = true;
    s->Play();
  }
  Extentions::KillTween(tween);
  const float from = m_angle;
  // The angle and curIndexSlot must move by the same a, or the wheel would stop away from the slot
  // paid out. With a of 3 it turns 3 slot widths beyond kTurns, which is in degrees too.
  const float to = from - kTurns - kSlotDegrees * static_cast<float>(a);
  engine::Ref<WheelController> self(this);
  tween = engine::Tweens::To<float>(
              gameObject().engine(), [self] { return self ? self->m_angle : 0.0f; },
              [self](float v) {
                if (WheelController* me = self.Get()) me->SetAngle(v);
              },
              to, kSpinSeconds)
              .SetEase(engine::Ease::OutQuart)
              .SetLink(gameObject())
              .OnComplete([self, callBack = std::move(callBack)]() mutable {
                if (WheelController* me = self.Get()) me->Flash(std::move(callBack));
              });
}

void WheelController::Flash(std::function<void(const std::vector<Pack>&)> callBack) {
  if (engine::AudioSource* s = soundWheel.Get()) s->Stop();
  if (engine::AudioSource* s = soundWin.Get()) s->Play();
  engine::Ref<WheelController> self(this);
  // Shared by both endings below. IsWheel is cleared before the call, so the wheel is free again
  // when the result arrives. The list goes by reference and the next Run clears it.
  auto done = [self, callBack = std::move(callBack)] {
    WheelController* me = self.Get();
    if (me == nullptr) return;
    me->IsWheel = false;
    if (callBack) callBack(me->lstResult);
  };
  engine::Image* light = imgLight.Get();
  // Without a light no tween would finish the spin and IsWheel would stay set, so it ends at once.
  if (light == nullptr) {
    done();
    return;
  }
  // Starts from white and keeps the alpha, which green shares, so the flash does not change the
  // transparency.
  light->color = {1, 1, 1, light->color.a};
  engine::Ref<engine::Image> ref(light);
  const engine::Color green{0.45f, 1.0f, 0.35f, light->color.a};
  tween = engine::Tweens::To<engine::Color>(
              gameObject().engine(), [ref] { return ref ? ref->color : engine::Color{}; },
              [ref](engine::Color c) {
                if (engine::Image* l = ref.Get()) l->color = c;
              },
              green, kFlashSeconds)
              .SetEase(engine::Ease::Flash)
              .SetLoops(kFlashes)
              .SetLink(gameObject())
              .OnComplete(std::move(done));
}

}  // namespace game
