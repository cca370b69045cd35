// World and local values through the hierarchy, and re-parenting.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using engine::Vec3;

namespace {

// Leaves room for float rounding in the sines and cosines.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Scale comes first, then rotation, then the offset: (1, 0) becomes (2, 0), turned by 90 degrees
// (0, 2), and moved by 10 in x (10, 2).
TEST(Transform, ChildWorldPositionFollowsRotatedScaledParent) {
  engine::Engine e;
  auto& parent = e.CreateObject("P").transform();
  auto& child = e.CreateObject("C", &parent).transform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 0, 90});
  parent.SetLocalScale({2, 2, 1});
  child.SetLocalPosition({1, 0, 0});
  ExpectNear(child.position(), {10, 2, 0});
  EXPECT_NEAR(child.rotation(), 90.0f, 1e-4f);
  // The same steps backwards: (10, 4) less the offset is (0, 4), turned back (4, 0), halved (2,
  // 0).
  child.SetPosition({10, 4, 0});
  ExpectNear(child.localPosition(), {2, 0, 0});
}

TEST(Transform, RotationAboutYSquashesX) {
  engine::Engine e;
  auto& t = e.CreateObject("T").transform();
  t.SetLocalEulerAngles({0, 60, 0});
  const engine::Vec2 p = t.TransformPoint({1, 1});
  EXPECT_NEAR(p.x, 0.5f, 1e-5f);  // cos 60
  EXPECT_NEAR(p.y, 1.0f, 1e-5f);
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalValues) {
  engine::Engine e;
  auto& a = e.CreateObject("A").transform();
  auto& b = e.CreateObject("B").transform();
  auto& c = e.CreateObject("C").transform();
  a.SetLocalPosition({5, 5, 0});
  a.SetLocalEulerAngles({0, 0, 30});
  c.SetLocalPosition({1, 2, 0});
  c.SetLocalEulerAngles({0, 0, 10});

  // With true the world pose stays and the local values are worked out anew: the local angle
  // becomes 10 - 30 = -20 degrees.
  ASSERT_TRUE(c.SetParent(&a, true));
  ExpectNear(c.position(), {1, 2, 0});
  EXPECT_NEAR(c.rotation(), 10.0f, 1e-4f);

  // With false the local values stay and the world pose follows the new parent.
  ASSERT_TRUE(c.SetParent(&b, false));
  ExpectNear(c.localPosition(), c.position());  // b sits at the origin

  // c is already a child of b; the refusal leaves b without a parent.
  EXPECT_FALSE(b.SetParent(&c));  // would make a cycle
  EXPECT_EQ(b.parent(), nullptr);
}

TEST(Transform, SiblingOrderAndPoseVersion) {
  engine::Engine e;
  auto& root = e.CreateObject("R").transform();
  auto& x = e.CreateObject("X", &root).transform();
  auto& y = e.CreateObject("Y", &root).transform();
  auto& z = e.CreateObject("Z", &root).transform();
  // X, Y, Z becomes Y, Z, X.
  x.SetAsLastSibling();
  EXPECT_EQ(root.GetChild(0), &y);
  EXPECT_EQ(root.GetChild(2), &x);
  // The order is now Z, Y, X.
  z.SetSiblingIndex(0);
  EXPECT_EQ(z.GetSiblingIndex(), 0);
  EXPECT_EQ(root.Find("Y"), &y);

  const auto before = y.poseVersion();
  root.SetLocalPosition({1, 0, 0});  // an ancestor's move is this child's move too
  EXPECT_GT(y.poseVersion(), before);
  ExpectNear(y.position(), {1, 0, 0});
}

}  // namespace
