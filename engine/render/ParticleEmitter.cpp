/*
 * Simulates and draws short-lived particles kept in one vector whose first m_alive entries are
 * live. Play starts a cycle, Update hands the frame's time to Simulate, which ages and moves the
 * particles before calling Emit for new ones, and Draw turns the live range into a single item. In
 * world space the object's transform is applied once, at emission; in local space it is applied at
 * each Draw.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void ParticleEmitter::Fields(FieldVisitor& f) {
  f("playOnAwake", playOnAwake);
  f("loop", loop);
  f("duration", duration);
  f("rate", rate);
  f("burst", burst);
  f("lifetimeMin", lifetimeMin);
  f("lifetimeMax", lifetimeMax);
  f("speedMin", speedMin);
  f("speedMax", speedMax);
  f("direction", direction);
  f("spread", spread);
  f("radius", radius);
  f("gravity", gravity);
  f("drag", drag);
  f("startSize", startSize);
  f("endSize", endSize);
  f("startColor", startColor);
  f("endColor", endColor);
  f("spinMin", spinMin);
  f("spinMax", spinMax);
  f("sprite", sprite);
  f("maxParticles", maxParticles);
  f("worldSpace", worldSpace);
  f("unscaledTime", unscaledTime);
  SortingFields(f);
}

float ParticleEmitter::Rand01() {
  // xorshift32: the effect's own sequence, so effects never shift the game's random draws.
  m_rng ^= m_rng << 13;
  m_rng ^= m_rng >> 17;
  m_rng ^= m_rng << 5;
  // The top 24 bits divided by 2^24 give 0 up to but not including 1, and a float holds each of
  // these values exactly.
  return static_cast<float>(m_rng >> 8) / 16777216.0f;
}

// Play, Emit and Simulate call this before they touch the pool, so a changed maxParticles takes
// effect there. Resizing may move the storage, so no Particle reference may be held across a call.
void ParticleEmitter::EnsurePool() {
  const auto cap = static_cast<std::size_t>(std::max(0, maxParticles));
  if (m_pool.size() != cap) {
    m_pool.resize(cap);
    // Shrinking drops the live particles past the new end: with 80 alive, a cap of 50 keeps the
    // first 50.
    m_alive = std::min(m_alive, maxParticles);
  }
}

void ParticleEmitter::Awake() {
  m_rng = static_cast<std::uint32_t>(gameObject().engine().random().Range(1, 0x7fffffff));
  // Xorshift maps zero to zero, so a zero seed would make every later draw 0.
  if (m_rng == 0) m_rng = 0x9e3779b9u;
  EnsurePool();
}

void ParticleEmitter::OnEnable() {
  Renderer2D::OnEnable();
  if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
  EnsurePool();
  // Particles still alive from an earlier run are kept; what restarts is the cycle clock and the
  // fraction of a particle still owed.
  m_playing = true;
  m_cycleTime = 0.0f;
  m_emitDebt = 0.0f;
  if (burst > 0) Emit(burst);
}

void ParticleEmitter::Stop(bool clear) {
  m_playing = false;
  if (clear) Clear();
}

void ParticleEmitter::Clear() { m_alive = 0; }

void ParticleEmitter::Emit(int count) {
  EnsurePool();
  const Affine2& w = transform().LocalToWorld();
  // Local particles get no turn here because Draw applies the object's transform to them; adding
  // it here too would rotate them twice.
  const float turn = worldSpace ? std::atan2(w.b, w.a) : 0.0f;
  for (int i = 0; i < count && m_alive < static_cast<int>(m_pool.size()); ++i) {
    Particle& p = m_pool[static_cast<std::size_t>(m_alive++)];
    const float ang = (direction + (Rand01() * 2.0f - 1.0f) * spread) * kDegToRad + turn;
    const float speed = Lerp(speedMin, speedMax, Rand01());
    Vec2 start{};
    if (radius > 0) {
      // The square root spreads the starts evenly over the disc's area; a plain random radius
      // would crowd them towards the centre.
      const float r = radius * std::sqrt(Rand01()), a = Rand01() * 2.0f * kPi;
      start = {std::cos(a) * r, std::sin(a) * r};
    }
    p.position = worldSpace ? w.Apply(start) : start;
    p.velocity = Vec2{std::cos(ang), std::sin(ang)} * speed;
    p.age = 0.0f;
    // The floor keeps the age / lifetime division in Draw away from zero.
    p.lifetime = std::max(1e-3f, Lerp(lifetimeMin, lifetimeMax, Rand01()));
    p.rotation = Rand01() * 360.0f;
    p.spin = Lerp(spinMin, spinMax, Rand01());
  }
}

void ParticleEmitter::Update() {
  const Time& t = gameObject().engine().time();
  Simulate(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0.0f) return;
  EnsurePool();
  // Age and move; dead particles swap with the last live one (order does not matter).
  const float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
  for (int i = 0; i < m_alive;) {
    Particle& p = m_pool[static_cast<std::size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The index stays put, because the particle moved into this slot has not been aged in this
      // step yet.
      p = m_pool[static_cast<std::size_t>(--m_alive)];
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }
  if (!m_playing) return;
  m_cycleTime += dt;
  m_emitDebt += rate * dt;
  // Whole particles are emitted and the fraction is carried over: a rate of 20 at 60 frames per
  // second adds about 0.33 per frame, so one appears roughly every third frame.
  const int n = static_cast<int>(m_emitDebt);
  m_emitDebt -= static_cast<float>(n);
  Emit(n);
  if (m_cycleTime >= duration) {
    if (loop) {
      // The overshoot carries into the next cycle. A long step that spans several cycles still
      // gives one burst: with a duration of 1, a cycle time of 2.3 becomes 0.3.
      m_cycleTime = std::fmod(m_cycleTime, std::max(1e-3f, duration));
      if (burst > 0) Emit(burst);
    } else {
      m_playing = false;
    }
  }
}

void ParticleEmitter::Draw(RenderContext& ctx) {
  if (m_alive == 0) return;
  const Affine2 toWorld = worldSpace ? Affine2{} : transform().LocalToWorld();
  const Affine2 m = ctx.worldToScreen * toWorld;
  const SortKey key = sortKey();
  const SpriteFrame* frame = nullptr;
  if (ctx.sprites) {
    frame = sprite.empty() ? nullptr : &ctx.sprites->Get(sprite.path, ctx.RasterScale(64.0f, startSize));
    if (!frame) frame = &ctx.sprites->White();
  }
  const bool dot = sprite.empty() || frame == nullptr;
  const float u = frame ? (frame->u0 + frame->u1) * 0.5f : 0, v = frame ? (frame->v0 + frame->v1) * 0.5f : 0;
  // One item for the whole effect: every particle shares the texture.
  ctx.list.Begin(key, frame ? frame->texture : nullptr);
  for (int i = 0; i < m_alive; ++i) {
    const Particle& p = m_pool[static_cast<std::size_t>(i)];
    const float t = p.age / p.lifetime;
    const float half = Lerp(startSize, endSize, t) * 0.5f;
    const Color c = Color::Lerp(startColor, endColor, t);
    if (dot) {
      // An octagon reads as a round dot at particle sizes.
      const int centre = ctx.list.Vertex(MakeVertex(m.Apply(p.position), c, u, v));
      for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * (kPi / 4.0f);
        ctx.list.Vertex(MakeVertex(m.Apply(p.position + Vec2{std::cos(a), std::sin(a)} * half), c, u, v));
      }
      // The modulo joins the last rim vertex back to the first, closing the fan.
      for (int k = 0; k < 8; ++k) ctx.list.Triangle(centre, centre + 1 + k, centre + 1 + (k + 1) % 8);
    } else {
      const float a = p.rotation * kDegToRad;
      const Vec2 ax = Vec2{std::cos(a), std::sin(a)} * half, ay = Vec2{-std::sin(a), std::cos(a)} * half;
      const Vec2 q = p.position;
      const int b = ctx.list.Vertex(MakeVertex(m.Apply(q - ax + ay), c, frame->u0, frame->v0));
      ctx.list.Vertex(MakeVertex(m.Apply(q + ax + ay), c, frame->u1, frame->v0));
      ctx.list.Vertex(MakeVertex(m.Apply(q + ax - ay), c, frame->u1, frame->v1));
      ctx.list.Vertex(MakeVertex(m.Apply(q - ax - ay), c, frame->u0, frame->v1));
      ctx.list.Triangle(b, b + 1, b + 2);
      ctx.list.Triangle(b, b + 2, b + 3);
    }
  }
}

}  // namespace engine
