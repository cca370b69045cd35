#pragma once
/// Registers the drawing components by the names scene data uses.

namespace engine {
class TypeRegistry;
/// Adds Camera, CameraFollow, SpriteRenderer, PolygonRenderer, ShapeRenderer, LineRenderer,
/// ParticleEmitter, FigureRenderer and Animator.
void RegisterRenderTypes(TypeRegistry& registry);
}  // namespace engine
