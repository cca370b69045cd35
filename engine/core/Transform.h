#pragma once
/// Position, rotation and scale of a game object, and its place in the hierarchy.
/// Only the z rotation turns the drawing; rotations about x or y squash it by the cosine of
/// the angle (how flips and door swings look in 2D). World values are cached and
/// recomputed lazily after a change to the transform or any of its ancestors.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// 2D affine map: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  /// Inverse; a singular map (zero scale) inverts to the translation-only inverse.
  Affine2 Inverse() const;
};

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // Local values (relative to the parent).
  Vec3 localPosition() const { return m_localPosition; }
  void SetLocalPosition(Vec3 p);
  /// Euler angles in degrees (x, y squash; z turns).
  Vec3 localEulerAngles() const { return m_localEuler; }
  void SetLocalEulerAngles(Vec3 e);
  Vec3 localScale() const { return m_localScale; }
  void SetLocalScale(Vec3 s);

  // World values.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  /// World Euler angles: the sum of the local angles up the hierarchy.
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 e);
  /// World z rotation in degrees.
  float rotation() const { return eulerAngles().z; }
  /// Product of the local scales up the hierarchy.
  Vec3 lossyScale() const;
  void SetLossyScale(Vec3 s);

  /// Local-to-world map in the xy plane (squash included).
  const Affine2& LocalToWorld() const;
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
  Vec2 right() const;
  Vec2 up() const;

  // Hierarchy.
  Transform* parent() const { return m_parent; }
  /// Moves under `parent` (null: to the root). With `worldPositionStays` the world position,
  /// rotation and scale are kept; otherwise the local values are kept. Refuses cycles.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(m_children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return m_children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;
  /// The direct child with this name, or null.
  Transform* Find(std::string_view childName) const;

  /// Grows whenever this transform's world pose changes (also through an ancestor).
  /// Systems that mirror the pose (physics bodies) compare it with the last value they saw.
  std::uint32_t poseVersion() const { return m_poseVersion; }

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  void Detach();

  Vec3 m_localPosition{};
  Vec3 m_localEuler{};
  Vec3 m_localScale{1, 1, 1};
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  mutable Affine2 m_world{};
  mutable bool m_dirty = true;
  std::uint32_t m_poseVersion = 1;
};

}  // namespace engine
