/*
 * Turns each transform's local position, Euler angles and scale into a cached 2D matrix, and turns
 * world-space requests back into local values. Setters change a local value and mark the whole
 * subtree dirty; the next read of the matrix rebuilds it, bringing the parent up to date first.
 * World angles, scale and z bypass that matrix and are gathered up the parent chain on each call.
 * SetParent keeps the parent pointer and the parent's child list in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"

namespace engine {

// Applies `o` first and this map second, so a world matrix is parent * local. With a parent scale
// of 2 and a local tx of 3, the product's tx is 6 plus the parent's own.
Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

Affine2 Affine2::Inverse() const {
  const float det = a * d - b * c;
  Affine2 r;
  if (std::fabs(det) < 1e-20f) {
    r.tx = -tx;
    r.ty = -ty;
    return r;
  }
  const float inv = 1.0f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // Runs the old translation through the inverted linear part: a = d = 2 and tx = 6 give r.a = 0.5
  // and r.tx = -3, which takes 6 back to 0.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

namespace {
Affine2 LocalMatrix(Vec3 pos, Vec3 euler, Vec3 scale) {
  const float sx = scale.x * std::cos(euler.y * kDegToRad);
  const float sy = scale.y * std::cos(euler.x * kDegToRad);
  const float rz = euler.z * kDegToRad;
  const float cs = std::cos(rz);
  const float sn = std::sin(rz);
  Affine2 m;
  m.a = cs * sx;
  m.b = sn * sx;
  m.c = -sn * sy;
  m.d = cs * sy;
  m.tx = pos.x;
  m.ty = pos.y;
  return m;
}
}  // namespace

Transform::~Transform() = default;

// Goes down into children that are already dirty too, because their pose versions must grow with
// each change even if nobody read the matrix in between.
void Transform::MarkDirty() {
  m_dirty = true;
  ++m_poseVersion;
  for (Transform* child : m_children) child->MarkDirty();
}

const Affine2& Transform::LocalToWorld() const {
  if (m_dirty) {
    const Affine2 local = LocalMatrix(m_localPosition, m_localEuler, m_localScale);
    m_world = m_parent ? m_parent->LocalToWorld() * local : local;
    m_dirty = false;
  }
  return m_world;
}

void Transform::SetLocalPosition(Vec3 p) {
  if (p == m_localPosition) return;
  m_localPosition = p;
  MarkDirty();
}

void Transform::SetLocalEulerAngles(Vec3 e) {
  if (e == m_localEuler) return;
  m_localEuler = e;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  if (s == m_localScale) return;
  m_localScale = s;
  MarkDirty();
}

Vec3 Transform::position() const {
  const Affine2& m = LocalToWorld();
  // The matrix carries no z, so depth is a plain sum up the chain, untouched by a parent's
  // rotation or scale.
  const float z = m_parent ? m_parent->position().z + m_localPosition.z : m_localPosition.z;
  return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 p) {
  if (!m_parent) {
    SetLocalPosition(p);
    return;
  }
  // Undoes the parent's map: under an unrotated parent at x = 10 with scale 2, a world x of 14 is
  // stored as (14 - 10) / 2 = 2.
  const Vec2 local = m_parent->LocalToWorld().Inverse().Apply(p.xy());
  SetLocalPosition({local.x, local.y, p.z - m_parent->position().z});
}

Vec3 Transform::eulerAngles() const {
  return m_parent ? m_parent->eulerAngles() + m_localEuler : m_localEuler;
}

void Transform::SetEulerAngles(Vec3 e) { SetLocalEulerAngles(m_parent ? e - m_parent->eulerAngles() : e); }

Vec3 Transform::lossyScale() const {
  return m_parent ? Vec3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

void Transform::SetLossyScale(Vec3 s) {
  if (!m_parent) {
    SetLocalScale(s);
    return;
  }
  const Vec3 ps = m_parent->lossyScale();
  // A parent scale of about zero cannot be divided out, so the requested world value is stored as
  // the local one.
  auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
  SetLocalScale({div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)});
}

Vec2 Transform::right() const {
  const float r = rotation() * kDegToRad;
  return {std::cos(r), std::sin(r)};
}

Vec2 Transform::up() const {
  const float r = rotation() * kDegToRad;
  return {-std::sin(r), std::cos(r)};
}

// Leaves the cached matrix as it was; a caller that goes on using the transform must mark it
// dirty, as SetParent does.
void Transform::Detach() {
  if (!m_parent) return;
  auto& sib = m_parent->m_children;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  m_parent = nullptr;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent) return true;
  // A loop in the parent chain would keep root() and the other upward walks from ending.
  if (parent == this || (parent && parent->IsChildOf(*this))) return false;
  // These are computed through the old parent, so they must be read before Detach.
  const Vec3 worldPos = position();
  const Vec3 worldEuler = eulerAngles();
  const Vec3 worldScale = lossyScale();
  Detach();
  m_parent = parent;
  if (parent) parent->m_children.push_back(this);
  // The setters below return early on equal values, so they cannot be relied on to drop the matrix
  // built under the old parent.
  MarkDirty();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    SetLossyScale(worldScale);
  }
  gameObject().OnHierarchyChanged();
  return true;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return m_children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!m_parent) return gameObject().RootIndex();
  const auto& sib = m_parent->m_children;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!m_parent) {
    gameObject().SetRootIndex(index);
    return;
  }
  auto& sib = m_parent->m_children;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after the removal, so the index counts the other siblings: with three children in all,
  // 0 to 2 are valid and 2 is last.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform& Transform::root() {
  Transform* t = this;
  while (t->m_parent) t = t->m_parent;
  return *t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : m_children)
    if (c->gameObject().name() == childName) return c;
  return nullptr;
}

}  // namespace engine
