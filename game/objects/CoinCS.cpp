/*
 * Turns the first ball contact into a payout: TriggerBall latches m_taken, plays the sound and
 * effect, and starts a hop whose completion either hands Credit to the icon flight or runs it
 * directly.
 */
#include "game/objects/CoinCS.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/data/DataManager.h"
#include "game/frame/Extentions.h"
#include "game/objects/CollectItemController.h"
#include "game/objects/EffectPool.h"
#include "game/play/GameManager.h"

namespace game {

void CoinCS::Fields(engine::FieldVisitor& f) {
  f("fx_Coin", fx_Coin);
  f("coinSound", coinSound);
  f("amount", amount);
}

// The hop's completion callback captures `this`, so the tween must not outlive the coin.
void CoinCS::OnDisable() { Extentions::KillTween(tween); }
void CoinCS::OnDestroy() { Extentions::KillTween(tween); }

void CoinCS::Credit(int amount) {
  if (DataManager* dm = DataManager::Existing()) dm->PlayerData().AddItem(ItemStack(ItemID::Coin, amount));
  if (GameManager* gm = GameManager::Existing()) gm->CoinInGame += amount;
}

void CoinCS::Action() { Credit(amount); }

void CoinCS::TriggerBall(Ball&) {
  if (m_taken) return;
  m_taken = true;
  PlayClip(gameObject().engine(), coinSound);
  const engine::Vec3 at = transform().position();
  if (EffectPool* pool = EffectPool::Existing(); pool && !fx_Coin.effectName.empty())
    pool->ShowEffect(fx_Coin, at);
  Extentions::KillTween(tween);
  tween = engine::Tweens::Move(transform(), at + engine::Vec3{0.0f, kHop, 0.0f}, kHopTime)
              .SetLink(gameObject())
              .OnComplete([this] {
                // Copied out because the coin is destroyed below, well before the icon lands.
                const int credit = amount;
                auto land = [credit] { Credit(credit); };
                // The stack is 1 whatever `amount` is: a coin worth 50 sends one icon, and the
                // callback still credits 50.
                if (CollectItemController* c = CollectItemController::Existing())
                  c->GetCollection(ItemStack(ItemID::Coin, 1), transform().position(), land);
                else
                  land();  // no counter to fly to: credit at once
                gameObject().engine().Destroy(&gameObject());
              });
}

}  // namespace game
