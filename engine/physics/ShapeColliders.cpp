// The four collider shapes and their field checks.
#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

namespace {
// Error messages get the short form, so 0.5 prints as "0.5" and not "0.500000", and NaN or
// infinity still prints as readable text.
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
// Stops at the first bad point and names it by its index from 0. Both point-list checks call this
// before measuring distances, because a comparison with NaN is false and a NaN point would slip
// past a "too close" test.
bool FinitePoints(const std::vector<Vec2>& points, std::string& error) {
  for (std::size_t i = 0; i < points.size(); ++i)
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) {
      error = "point " + std::to_string(i) + " is not a finite number";
      return false;
    }
  return true;
}
}  // namespace

// ----------------------------------------------------------------------------- circle

void CircleCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("radius", m_radius);
}

// Stores the value unchecked; a bad radius is found when CheckShape runs on the stored field.
void CircleCollider2D::SetRadius(float radius) {
  m_radius = radius;
  Refresh();
}

// Both conditions are needed: infinity passes the > 0 test and is stopped by isfinite. `error` is
// written on failure and left alone on success.
bool CircleCollider2D::Validate(float radius, std::string& error) {
  if (std::isfinite(radius) && radius > 0.0f) return true;
  error = "radius must be a positive number, got " + Num(radius);
  return false;
}

bool CircleCollider2D::CheckShape(std::string& field, std::string& error) const {
  // Set before the result is known, so `field` means something to the caller only when this
  // returns false.
  field = "radius";
  return Validate(m_radius, error);
}

void CircleCollider2D::BuildShape(ShapeSink& sink) const { sink.Circle({0.0f, 0.0f}, m_radius); }

// -------------------------------------------------------------------------------- box

void BoxCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("size", m_size);
}

void BoxCollider2D::SetSize(Vec2 size) {
  m_size = size;
  Refresh();
}

// A zero width or height is refused too, since the box would have no area.
bool BoxCollider2D::Validate(Vec2 size, std::string& error) {
  if (std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f) return true;
  error = "size must be positive numbers, got (" + Num(size.x) + ", " + Num(size.y) + ")";
  return false;
}

bool BoxCollider2D::CheckShape(std::string& field, std::string& error) const {
  field = "size";
  return Validate(m_size, error);
}

// The corners run counter-clockwise around the object's origin. A size of (2, 1) gives hx = 1 and
// hy = 0.5, so they are (-1, -0.5), (1, -0.5), (1, 0.5) and (-1, 0.5).
void BoxCollider2D::BuildShape(ShapeSink& sink) const {
  const float hx = 0.5f * m_size.x;
  const float hy = 0.5f * m_size.y;
  const Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  sink.Polygon(corners, 4);
}

// ---------------------------------------------------------------------------- polygon

void PolygonCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("points", m_points);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  m_points = std::move(points);
  Refresh();
}

// One pass over the corners measures side length, turn direction and area together. The count
// comes first because the wrap-around below divides by n, and finiteness second because the
// comparisons rely on it.
bool PolygonCollider2D::Validate(const std::vector<Vec2>& points, std::string& error) {
  const int n = static_cast<int>(points.size());
  if (n < 3 || n > b2_maxPolygonVertices) {
    error =
        "a polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points, got " + std::to_string(n);
    return false;
  }
  if (!FinitePoints(points, error)) return false;
  // Convex: every turn goes the same way, and the outline has area.
  float sign = 0.0f;
  // Sums to twice the signed area, negative for a clockwise outline, hence the fabs and the half
  // below. The unit square from (0, 0) adds 0 + 1 + 1 + 0 = 2, an area of 1.
  float area = 0.0f;
  for (int i = 0; i < n; ++i) {
    const Vec2 a = points[static_cast<std::size_t>(i)];
    // The modulo closes the outline: with n = 4 and i = 3 the three points are 3, 0 and 1, so the
    // last side and the corners at both ends are tested as well.
    const Vec2 b = points[static_cast<std::size_t>((i + 1) % n)];
    const Vec2 c = points[static_cast<std::size_t>((i + 2) % n)];
    if (Vec2::Distance(a, b) < b2_linearSlop) {
      error = "points " + std::to_string(i) + " and " + std::to_string((i + 1) % n) + " are closer than 5 mm";
      return false;
    }
    area += Vec2::Cross(a, b);
    // The turn at b, from side a-b to side b-c. Its sign tells left from right.
    const float turn = Vec2::Cross(b - a, c - b);
    // A point in the middle of a straight side has no turn and is allowed; it must not set or
    // contradict the direction.
    if (std::fabs(turn) < 1e-9f) continue;
    // The first real turn fixes the direction for the rest, so points may be listed either way
    // round.
    if (sign == 0.0f)
      sign = turn;
    else if ((turn > 0.0f) != (sign > 0.0f)) {
      error = "the polygon is not convex (at point " + std::to_string((i + 1) % n) + ")";
      return false;
    }
  }
  // No real turn at all means that the points lie on one line. The area test then catches slivers
  // whose turns were large enough to count.
  if (sign == 0.0f || std::fabs(area) * 0.5f < b2_linearSlop * b2_linearSlop) {
    error = "the polygon has no area";
    return false;
  }
  return true;
}

bool PolygonCollider2D::CheckShape(std::string& field, std::string& error) const {
  field = "points";
  return Validate(m_points, error);
}

void PolygonCollider2D::BuildShape(ShapeSink& sink) const {
  sink.Polygon(m_points.data(), static_cast<int>(m_points.size()));
}

// ------------------------------------------------------------------------------- edge

void EdgeCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("points", m_points);
  f("loop", m_loop);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  m_points = std::move(points);
  Refresh();
}

// Changes which point lists are valid: two points are enough for an open edge but fail CheckShape
// once the loop is on.
void EdgeCollider2D::SetLoop(bool loop) {
  m_loop = loop;
  Refresh();
}

bool EdgeCollider2D::Validate(const std::vector<Vec2>& points, bool loop, std::string& error) {
  const std::size_t need = loop ? 3 : 2;
  if (points.size() < need) {
    error = std::string(loop ? "a loop" : "an edge") + " needs at least " + std::to_string(need) +
            " points, got " + std::to_string(points.size());
    return false;
  }
  if (!FinitePoints(points, error)) return false;
  const std::size_t n = points.size();
  // An open edge of 3 points tests the pairs 0-1 and 1-2; a loop also tests 2-0. The 1 is added to
  // i because n is unsigned and subtracting from it could wrap.
  for (std::size_t i = 0; i + (loop ? 0 : 1) < n; ++i) {
    const std::size_t j = (i + 1) % n;
    if (Vec2::Distance(points[i], points[j]) < 0.01f) {
      error = "points " + std::to_string(i) + " and " + std::to_string(j) + " are closer than 1 cm";
      return false;
    }
  }
  return true;
}

// Problems with the loop setting are reported under "points" too, since it is the point count that
// falls short.
bool EdgeCollider2D::CheckShape(std::string& field, std::string& error) const {
  field = "points";
  return Validate(m_points, m_loop, error);
}

// The loop flag closes the chain, so the first point must not be repeated at the end: Validate
// would find the two at distance 0 and refuse them.
void EdgeCollider2D::BuildShape(ShapeSink& sink) const {
  sink.Chain(m_points.data(), static_cast<int>(m_points.size()), m_loop);
}

}  // namespace engine
