/*
 * Both widgets advance their state in Update by scaled or unscaled frame time and turn it into
 * geometry in DrawUi, under a key taken from the draw context. UiParticles holds no particles
 * itself: it borrows the emitter on its object, steps it by hand and builds the triangles here.
 * UiFigure owns its Figure, which Initialize creates from the loaded data; until that succeeds,
 * updating, drawing and SetAnimation do nothing.
 */
#include "engine/ui/UiEffects.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/FigureData.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteCache.h"

namespace engine {

void UiParticles::Fields(FieldVisitor& f) {
  GraphicFields(f);
  f("unscaledTime", unscaledTime);
}

ParticleEmitter* UiParticles::emitter() const { return GetComponent<ParticleEmitter>(); }

void UiParticles::OnEnable() {
  if (ParticleEmitter* e = emitter()) {
    // The interface draws it; the world pass must not.
    if (e->enabled()) e->SetEnabled(false);
    // The emitter's own start flag is honoured each time this widget is enabled.
    if (e->playOnAwake) e->Play();
  }
}

void UiParticles::Update() {
  if (ParticleEmitter* e = emitter()) {
    const Time& t = gameObject().engine().time();
    e->Simulate(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
  }
}

void UiParticles::DrawUi(UiDrawContext& ctx, const Affine2& toScreen) {
  ParticleEmitter* e = emitter();
  if (!e || e->aliveCount() == 0) return;
  // The emitter's particles live in world space (canvas units) or in the object's space.
  const Affine2 m = e->worldSpace ? toScreen * transform().LocalToWorld().Inverse() : toScreen;
  // Length of the transformed x axis, the pixels per particle unit: a = 3 and b = 4 give 5.
  const float unit = std::sqrt(m.a * m.a + m.b * m.b);
  const SpriteFrame* frame = nullptr;
  // The requested sprite scale follows the starting size only: unit 2 with startSize 32 gives 1,
  // whatever endSize is.
  if (ctx.sprites)
    frame = e->sprite.empty() ? &ctx.sprites->White()
                              : &ctx.sprites->Get(e->sprite.path, unit * e->startSize / 64.0f);
  const bool dot = e->sprite.empty() || !frame;
  // A dot samples the middle of its frame at every vertex, so the vertex colour alone shades it.
  const float cu = frame ? (frame->u0 + frame->u1) * 0.5f : 0,
              cv = frame ? (frame->v0 + frame->v1) * 0.5f : 0;
  ctx.list.Begin(ctx.NextKey(), frame ? frame->texture : nullptr);
  const auto& pool = e->particles();
  // Live particles fill the front of the pool; slots from aliveCount on are not read.
  for (int i = 0; i < e->aliveCount(); ++i) {
    const ParticleEmitter::Particle& p = pool[static_cast<std::size_t>(i)];
    // Runs from 0 at birth to 1 at the end of life. At age 0.5 of 2, sizes 10 to 20 give 12.5, so
    // half is 6.25.
    const float t = p.age / p.lifetime;
    const float half = Lerp(e->startSize, e->endSize, t) * 0.5f;
    Color c = Color::Lerp(e->startColor, e->endColor, t);
    c = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
    if (dot) {
      const int centre = ctx.list.Vertex(MakeVertex(m.Apply(p.position), c, cu, cv));
      for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * (kPi / 4.0f);
        ctx.list.Vertex(MakeVertex(m.Apply(p.position + Vec2{std::cos(a), std::sin(a)} * half), c, cu, cv));
      }
      // A fan of eight triangles around the centre; the modulo closes the ring, so k = 7 joins rim
      // vertices 8 and 1.
      for (int k = 0; k < 8; ++k) ctx.list.Triangle(centre, centre + 1 + k, centre + 1 + (k + 1) % 8);
    } else {
      const float a = p.rotation * kDegToRad;
      const Vec2 ax = Vec2{std::cos(a), std::sin(a)} * half, ay = Vec2{-std::sin(a), std::cos(a)} * half;
      // Corners go around the quad from b, with v0 on the +ay side; the two triangles below share
      // the diagonal b to b + 2.
      const int b = ctx.list.Vertex(MakeVertex(m.Apply(p.position - ax + ay), c, frame->u0, frame->v0));
      ctx.list.Vertex(MakeVertex(m.Apply(p.position + ax + ay), c, frame->u1, frame->v0));
      ctx.list.Vertex(MakeVertex(m.Apply(p.position + ax - ay), c, frame->u1, frame->v1));
      ctx.list.Vertex(MakeVertex(m.Apply(p.position - ax - ay), c, frame->u0, frame->v1));
      ctx.list.Triangle(b, b + 1, b + 2);
      ctx.list.Triangle(b, b + 2, b + 3);
    }
  }
}

void UiFigure::Fields(FieldVisitor& f) {
  GraphicFields(f);
  f("figure", figure);
  f("initialSkin", initialSkin);
  f("animationName", animationName);
  f("loop", loop);
  f("timeScale", timeScale);
  f("scale", scale);
  f("unscaledTime", unscaledTime);
}

void UiFigure::Awake() { Initialize(); }

bool UiFigure::Initialize() {
  // Dropped first, so a failed reload leaves no figure rather than the old one.
  m_figure.reset();
  if (figure.empty()) return false;
  std::string error;
  auto data = FigureData::Load(gameObject().engine(), figure.path, &error);
  if (!data) {
    // An error equal to the last one is not logged again, so repeated attempts do not flood the
    // log.
    if (m_error != error) Log::Error("UiFigure on \"" + gameObject().name() + "\": " + error);
    m_error = error;
    return false;
  }
  m_figure = std::make_unique<Figure>(std::move(data));
  if (!initialSkin.empty()) m_figure->SetSkin(initialSkin);
  m_figure->SetToSetupPose();
  if (!animationName.empty()) m_figure->SetAnimation(0, animationName, loop);
  // Poses the figure now, so a draw that comes before the first Update already shows the clip's
  // start.
  m_figure->Apply();
  return true;
}

TrackEntry* UiFigure::SetAnimation(int track, std::string_view clip, bool loopIt) {
  return m_figure ? m_figure->SetAnimation(track, clip, loopIt) : nullptr;
}

void UiFigure::Update() {
  if (!m_figure) return;
  const Time& t = gameObject().engine().time();
  m_figure->Update((unscaledTime ? t.unscaledDeltaTime : t.deltaTime) * timeScale);
  m_figure->Apply();
}

void UiFigure::DrawUi(UiDrawContext& ctx, const Affine2& toScreen) {
  if (!m_figure) return;
  m_figure->color = color;
  Affine2 s;
  // The scale acts on figure units before toScreen: scale 100 at 2 pixels per canvas unit makes px
  // 200.
  s.a = s.d = scale;
  const Affine2 m = toScreen * s;
  const float px = std::sqrt(m.a * m.a + m.b * m.b);
  // Inside a scroll view's mask only the part within it shows.
  m_figure->Draw(ctx.list, ctx.NextKey(), m, px, ctx.sprites, {}, ctx.clipping ? &ctx.clip : nullptr);
}

}  // namespace engine
