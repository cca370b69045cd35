#pragma once
// A headless world for the boss tests: the enemy world (ball, physics, effect pool, sound
// log) with the shipped boss templates, their clips, and counters of the boss events.

#include <string>

#include "game/bosses/BossAttack.h"
#include "game/bosses/BossBase.h"
#include "game/enemies/TrigerMeasureBefor.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace bosstest {

/// Counts the boss events it hears.
class BossEvents : public engine::Component {
 public:
  int shakes = 0;
  int changes = 0;
  int deaths = 0;
  void OnEnable() override {
    game::EventDispatcher::AddListener(gameObject().engine(), this, &BossEvents::Shake);
    game::EventDispatcher::AddListener(gameObject().engine(), this, &BossEvents::Change);
    game::EventDispatcher::AddListener(gameObject().engine(), this, &BossEvents::Dead);
  }
  void OnDisable() override {
    game::EventDispatcher::RemoveListener(gameObject().engine(), this, &BossEvents::Shake);
    game::EventDispatcher::RemoveListener(gameObject().engine(), this, &BossEvents::Change);
    game::EventDispatcher::RemoveListener(gameObject().engine(), this, &BossEvents::Dead);
  }
  void Shake(const game::EventStruct::EventShakeCamera&) { ++shakes; }
  void Change(const game::EventStruct::BossChange&) { ++changes; }
  void Dead(const game::EventStruct::EventBossDie&) { ++deaths; }
};

class BossWorld : public enemytest::EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    for (int n = 1; n <= 5; ++n)
      for (const char* what : {"land", "hit", "shock", "die"})
        sound->AddClip("boss" + std::to_string(n) + "_" + what);
    sound->AddClip("boss_portal");
    sound->AddClip("boss3_walk");
    events = &engine.CreateObject("Events").AddComponent<BossEvents>();
  }

  /// The shipped template `templates/bosses/<name>.json`, its centre at `at`. Make it before the
  /// floor: its landing trigger must not start inside the floor (it would count that as its
  /// entry and not see the landing).
  template <class T = game::BossBase>
  T& Boss(const char* name, engine::Vec2 at) {
    auto& spot = engine.CreateObject(std::string(name) + " spot");
    spot.transform().SetPosition({at.x, at.y, 0});
    auto r = engine::Templates::Instantiate(engine, std::string("templates/bosses/") + name + ".json",
                                            &spot.transform());
    EXPECT_TRUE(r.ok()) << r.ErrorText();
    if (auto* rb = r.root->GetComponent<engine::Rigidbody2D>()) rb->SetPosition(at);
    T* b = r.root->GetComponent<T>();
    EXPECT_NE(b, nullptr) << name;
    return *b;
  }

  /// The boss's half height: its centre stands this far above the floor.
  static constexpr float kBoss1HalfHeight = 1.0f;

  BossEvents* events = nullptr;
};

}  // namespace bosstest
