#pragma once
/// A coin: entered, it hops up, flies one icon to the HUD's coin counter and is credited
/// (`amount` to the record and to the level's count) when that icon lands.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "game/ball/BallInterfaces.h"
#include "game/objects/EffectData.h"

namespace game {

class CoinCS : public engine::Component, public ITriggerBall {
 public:
  static constexpr float kHop = 1.0f;
  static constexpr float kHopTime = 0.1f;

  game::EffectData fx_Coin;
  std::string coinSound;
  int amount = 50;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void OnDisable() override;
  void OnDestroy() override;
  void TriggerBall(Ball& ball) override;
  /// Credits the coin: the flight's landing callback.
  void Action();
  /// Credits `amount` coins (the callback outlives the coin's object).
  static void Credit(int amount);
  bool Taken() const { return m_taken; }

 private:
  bool m_taken = false;  // a coin pays once even if entered again during its hop
};

}  // namespace game
