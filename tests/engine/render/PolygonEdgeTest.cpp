// The terrain's edges: the grass strip runs on along a chain of upward edges with its art
// unbroken at every corner (where a slope meets flat ground), starts afresh after a face
// without grass, and every edge without a strip gets an outline that covers it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/PolygonRenderer.h"

namespace {

using engine::Vec2;

struct Piece {
  Vec2 topLeft, topRight, bottomRight, bottomLeft;
  float u0, u1;
};

std::vector<Piece> Pieces(const engine::Mesh& m) {
  std::vector<Piece> out;
  for (std::size_t i = 0; i + 3 < m.positions.size(); i += 4)
    out.push_back({m.positions[i], m.positions[i + 1], m.positions[i + 2], m.positions[i + 3], m.uvs[i].x,
                   m.uvs[i + 1].x});
  return out;
}

class PolygonEdge : public testing::Test {
 protected:
  engine::PolygonRenderer& Ground(std::vector<Vec2> outline) {
    auto& p = e.CreateObject("Ground").AddComponent<engine::PolygonRenderer>();
    p.points = std::move(outline);
    p.edge = true;
    p.edgeWidth = 0.75f;
    p.edgeOverhang = 0.25f;
    p.MarkDirty();
    return p;
  }
  engine::Engine e;
};

TEST_F(PolygonEdge, TheStripRunsOnUnbrokenWhereASlopeMeetsFlatGround) {
  // Flat, up a slope, flat, a step down (a face too steep for grass), flat; then the bottom.
  auto& g = Ground(
      {{0, 0}, {3.3f, 0}, {6.1f, 1.2f}, {9.0f, 1.2f}, {9.0f, -0.5f}, {12.4f, -0.5f}, {12.4f, -5}, {0, -5}});
  const auto pieces = Pieces(g.EdgeMesh());
  ASSERT_GT(pieces.size(), 6u);
  const float repeat = 0.75f * 2.0f;  // no art known here: two widths per repeat
  int joins = 0, restarts = 0;
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    const Piece& a = pieces[i];
    const Piece& b = pieces[i + 1];
    EXPECT_GE(a.u0, 0.0f);
    EXPECT_LE(a.u1, 1.0f + 1e-5f) << "a piece stays inside one repeat of the art";
    EXPECT_NEAR((a.u1 - a.u0) * repeat, std::hypot(a.topRight.x - a.topLeft.x, a.topRight.y - a.topLeft.y),
                1e-3f)
        << "the art keeps its scale along the edge";
    const bool touching =
        std::abs(a.topRight.x - b.topLeft.x) < 1e-4f && std::abs(a.topRight.y - b.topLeft.y) < 1e-4f;
    if (!touching) {
      ++restarts;
      EXPECT_FLOAT_EQ(b.u0, 0.0f) << "a new chain starts the art afresh";
      continue;
    }
    ++joins;
    // Joined along one shared side, and the art goes on from where it stopped.
    EXPECT_NEAR(a.bottomRight.x, b.bottomLeft.x, 1e-4f);
    EXPECT_NEAR(a.bottomRight.y, b.bottomLeft.y, 1e-4f);
    const float next = a.u1 >= 1.0f - 1e-4f ? 0.0f : a.u1;
    EXPECT_NEAR(b.u0, next, 1e-4f) << "piece " << i << " at x " << a.topRight.x;
  }
  EXPECT_GT(joins, 5);
  EXPECT_EQ(restarts, 1) << "only the step down breaks the chain";
}

TEST_F(PolygonEdge, EveryEdgeWithoutGrassIsOutlined) {
  auto& g = Ground({{0, 0}, {4, 0}, {4, -1}, {8, -1}, {8, -6}, {0, -6}});
  g.outlineWidth = 0.08f;
  g.MarkDirty();
  const engine::Mesh& out = g.OutlineMesh();
  // Faces: the step (4,0)-(4,-1), the right side, the bottom and the left side.
  const Vec2 faces[][2] = {{{4, 0}, {4, -1}}, {{8, -1}, {8, -6}}, {{8, -6}, {0, -6}}, {{0, -6}, {0, 0}}};
  ASSERT_EQ(out.positions.size(), 4u * 4u);
  for (const auto& f : faces) {
    bool covered = false;
    for (std::size_t q = 0; q + 3 < out.positions.size(); q += 4) {
      float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
      for (std::size_t k = q; k < q + 4; ++k) {
        x0 = std::min(x0, out.positions[k].x), x1 = std::max(x1, out.positions[k].x);
        y0 = std::min(y0, out.positions[k].y), y1 = std::max(y1, out.positions[k].y);
      }
      const bool a = f[0].x >= x0 && f[0].x <= x1 && f[0].y >= y0 && f[0].y <= y1;
      const bool b = f[1].x >= x0 && f[1].x <= x1 && f[1].y >= y0 && f[1].y <= y1;
      if (a && b && std::min(x1 - x0, y1 - y0) <= 0.08f + 1e-4f) covered = true;
    }
    EXPECT_TRUE(covered) << "the face from (" << f[0].x << "," << f[0].y << ") to (" << f[1].x << ","
                         << f[1].y << ") is outlined end to end";
  }
  g.outlineWidth = 0;
  g.MarkDirty();
  EXPECT_TRUE(g.OutlineMesh().positions.empty()) << "off by default";
}

}  // namespace
