/*
 * Binds each drawing component class to the string that scene data uses for it. The string is
 * independent of the C++ name, so a class can be renamed freely, but changing its string breaks
 * the scenes that already use it.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollow.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& r) {
  r.add<Camera>("Camera");
  r.add<CameraFollow>("CameraFollow");
  r.add<SpriteRenderer>("SpriteRenderer");
  r.add<PolygonRenderer>("PolygonRenderer");
  r.add<ShapeRenderer>("ShapeRenderer");
  r.add<LineRenderer>("LineRenderer");
  r.add<ParticleEmitter>("ParticleEmitter");
  r.add<FigureRenderer>("FigureRenderer");
  r.add<Animator>("Animator");
}

}  // namespace engine
