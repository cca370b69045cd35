#pragma once
// A headless world for the enemy tests: the ball's world (physics, flat ground, a ball, a
// recording level stand-in and sound log) with the shipped enemy templates, an effect pool
// and helpers to place things around an enemy.

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/data/DataManager.h"
#include "game/enemies/BunchRayCast.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBoom.h"
#include "game/enemies/EnemyFinePlayer.h"
#include "game/enemies/EnemyMove.h"
#include "game/enemies/EnemyNormal.h"
#include "game/frame/EventDispatcher.h"
#include "game/objects/EffectPool.h"
#include "tests/game/ball/BallTestSupport.h"

namespace enemytest {

class EnemyWorld : public balltest::BallWorld {
 protected:
  void SetUp() override {
    BallWorld::SetUp();
    auto& holder = engine.CreateObject("Pool");
    pool = &holder.AddComponent<game::EffectPool>();
    pool->InitData(&holder.transform());
    for (const char* clip : {"enemy_stomp", "enemy_alert", "bomb_fuse"}) sound->AddClip(clip);
  }

  /// Flat ground tagged as terrain, its top at y = 0.
  engine::GameObject& Floor(float x0 = -50.0f, float x1 = 200.0f) {
    engine::GameObject& g = Ground(0.0f, x0, x1, "Floor");
    g.SetTag("Ground");
    return g;
  }

  /// The shipped template `templates/enemies/<name>.json`, its centre at `at`. Its death
  /// sound is the log's "die" clip.
  template <class T = game::EnemyNormal>
  T& Enemy(const char* name, engine::Vec2 at) {
    auto r = engine::Templates::Instantiate(engine, std::string("templates/enemies/") + name + ".json");
    EXPECT_TRUE(r.ok()) << r.ErrorText();
    r.root->transform().SetPosition({at.x, at.y, 0});
    T* e = r.root->GetComponent<T>();
    EXPECT_NE(e, nullptr) << name;
    if constexpr (std::is_base_of_v<game::EnemyNormal, T>) e->soundDie = "die";
    return *e;
  }

  /// An enemy standing on the floor: its centre half its height above y = 0.
  template <class T = game::EnemyNormal>
  T& StandingEnemy(const char* name, float x) {
    return Enemy<T>(name, {x, 0.5f});
  }

  /// Where a ball touching a point at `degrees` off straight up (clockwise: positive is
  /// to the right) of `center`, `distance` away, has its centre.
  static engine::Vec2 AtAngle(engine::Vec2 center, float degrees, float distance) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    return {center.x + distance * std::sin(r), center.y + distance * std::cos(r)};
  }

  static void Place(game::Ball& ball, engine::Vec2 at) {
    ball.transform().SetPosition({at.x, at.y, 0});
    if (auto* rb = ball.gameObject().GetComponent<engine::Rigidbody2D>()) {
      rb->SetPosition(at);
      rb->SetVelocity({});
    }
  }

  static engine::Vec2 Velocity(game::Ball& ball) {
    return ball.gameObject().GetComponent<engine::Rigidbody2D>()->velocity();
  }

  game::EffectPool* pool = nullptr;
};

}  // namespace enemytest
