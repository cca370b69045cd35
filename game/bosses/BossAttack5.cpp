/*
 * Strikes random spots with hazards taken from pools. Start fills the pools, Attack draws the
 * spots and shows the warnings, and after a delay Strike hides them, places the hazards and stuns
 * the boss. The index ties these together: entry i of lstPosition is served by warning i and by
 * bullet or spike i. Attack and Strike therefore have to run as a pair on the same list of spots.
 */
#include "game/bosses/BossAttack5.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/level/LevelRoot.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/bosses/Boss5Stick.h"
#include "game/bosses/BossBase.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void BossAttack5::Fields(engine::FieldVisitor& f) {
  BossAttack::Fields(f);
  f("amountPoint", amountPoint);
  f("warningPref", warningPref);
  f("bulletPref", bulletPref);
  f("stickPref", stickPref);
  f("timeShowWarning", timeShowWarning);
  f("hightWarning", hightWarning);
  f("hightAttackBullet", hightAttackBullet);
  f("hightAttackStick", hightAttackStick);
  f("soundWarning", soundWarning);
  f("soundBullet", soundBullet);
  f("soundStick", soundStick);
}

void BossAttack5::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  BossAttack::CheckFields(problems);
  FieldChecks::Positive(problems, "amountPoint", static_cast<float>(amountPoint), "spots");
  FieldChecks::NotNegative(problems, "timeShowWarning", timeShowWarning, "seconds");
  FieldChecks::Finite(problems, "hightWarning", hightWarning);
  FieldChecks::Finite(problems, "hightAttackBullet", hightAttackBullet);
  FieldChecks::Finite(problems, "hightAttackStick", hightAttackStick);
}

// Adds inactive objects to the pool and stops at the first failure, keeping those already made. A
// short pool is allowed, since SpotCount lowers the number of spots to fit it.
void BossAttack5::MakePool(const engine::TemplateRef& pref,
                           std::vector<engine::Ref<engine::GameObject>>& pool, int count) {
  engine::Engine& e = gameObject().engine();
  for (int i = 0; i < count; ++i) {
    engine::InstantiateResult made =
        engine::LevelRoot::Spawn(e, pref.path, {0.0f, 0.0f, 0.0f}, &gameObject());
    if (!made.ok()) {
      engine::Log::Error("BossAttack5: " + gameObject().name() +
                         " cannot make its pool: " + made.ErrorText());
      return;
    }
    made.root->SetActive(false);
    pool.emplace_back(made.root);
  }
}

void BossAttack5::Start() {
  // The pools are made once; a second call would append to them.
  if (m_pooled) return;
  m_pooled = true;
  // More spots than the arena has could never all be drawn distinct.
  const int count = std::clamp(amountPoint, 0, kSpots);
  MakePool(warningPref, lstWarning, count);
  MakePool(bulletPref, lstBullet, count);
  MakePool(stickPref, lstStick, count);
  attackBullet = true;
}

// The smallest pool sets the limit for both kinds of strike: with amountPoint 5 and only 3 spikes
// made, bullet strikes also get 3 spots. A negative amount gives 0. Before the pools exist only
// the arena's limit applies.
int BossAttack5::SpotCount() const {
  int n = std::clamp(amountPoint, 0, kSpots);
  if (m_pooled) {
    n = std::min(n, static_cast<int>(lstWarning.size()));
    n = std::min(n, static_cast<int>(lstBullet.size()));
    n = std::min(n, static_cast<int>(lstStick.size()));
  }
  return n;
}

void BossAttack5::RandomPosition() {
  lstPosition.clear();
  engine::Random& random = gameObject().engine().random();
  const int n = SpotCount();
  // Draws again whenever a spot is already taken. This ends because n is at most 19, the number of
  // whole units from -9 to 9; a larger n would loop forever.
  while (static_cast<int>(lstPosition.size()) < n) {
    // The upper bound is exclusive, hence the + 1 that lets 9 be drawn.
    const int x = random.Range(kSpotMin, kSpotMax + 1);
    if (std::find(lstPosition.begin(), lstPosition.end(), x) == lstPosition.end()) lstPosition.push_back(x);
  }
}

void BossAttack5::ShowWarning(bool On) {
  // Goes through the whole pool rather than just the spots, so warnings beyond the current list
  // are hidden as well.
  for (std::size_t i = 0; i < lstWarning.size(); ++i) {
    engine::GameObject* w = lstWarning[i].Get();
    if (w == nullptr) continue;
    const bool show = On && i < lstPosition.size();
    if (show) w->transform().SetPosition({static_cast<float>(lstPosition[i]), hightWarning, 0.0f});
    w->SetActive(show);
  }
  if (On && !lstPosition.empty()) PlayClip(gameObject().engine(), soundWarning);
}

void BossAttack5::Attack(std::function<void()>) {
  BossBase* b = boss.Get();
  if (b == nullptr) return;
  // A strike still waiting on its warnings is replaced, never doubled.
  KillTween();
  // The spots must be drawn before the warnings are shown, because ShowWarning reads them from
  // lstPosition.
  RandomPosition();
  ShowWarning(true);
  engine::Ref<BossAttack5> self = this;
  tween = engine::Tweens::DelayedCall(gameObject().engine(), timeShowWarning, [self] {
            if (BossAttack5* a = self.Get()) a->Strike();
          }).SetLink(gameObject());
}

namespace {

/// Puts a pooled hazard on its spot, at rest and shown.
void Place(engine::GameObject& o, engine::Vec2 at) {
  o.SetActive(false);  // one still out from the last strike starts over
  o.transform().SetPosition({at.x, at.y, 0.0f});
  o.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
  // The body's pose is set along with the transform, and its velocities are cleared so that a
  // reused hazard doesn't keep the motion of its last strike.
  if (engine::Rigidbody2D* rb = o.GetComponent<engine::Rigidbody2D>()) {
    rb->SetPosition(at);
    rb->SetRotation(0.0f);
    rb->SetVelocity({0.0f, 0.0f});
    rb->SetAngularVelocity(0.0f);
  }
  // Shown last, so the hazard appears already in place and at rest.
  o.SetActive(true);
}

}  // namespace

void BossAttack5::Strike() {
  BossBase* b = boss.Get();
  if (b == nullptr) return;
  ShowWarning(false);
  engine::Engine& e = gameObject().engine();
  const bool bullets = attackBullet;
  std::vector<engine::Ref<engine::GameObject>>& pool = bullets ? lstBullet : lstStick;
  for (std::size_t i = 0; i < lstPosition.size() && i < pool.size(); ++i) {
    engine::GameObject* o = pool[i].Get();
    if (o == nullptr) continue;
    const float x = static_cast<float>(lstPosition[i]);
    Place(*o, {x, bullets ? hightAttackBullet : hightAttackStick});
    // Spikes have to be told to move; bullets are only placed at their height and get no push
    // here.
    if (!bullets)
      if (Boss5Stick* stick = o->GetComponent<Boss5Stick>()) stick->Move();
  }
  PlayClip(e, bullets ? soundBullet : soundStick);
  // The kind changes only when a strike is carried out, so one replaced during its warnings
  // doesn't use up a turn: bullets, then spikes, then bullets again.
  attackBullet = !bullets;
  b->EnterBlock();
}

}  // namespace game
