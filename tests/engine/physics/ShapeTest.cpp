// Shape fields: bad values are refused with errors that name the object and field.
#include "PhysicsFixture.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Log.h"

using engine::Vec2;

namespace {

// Checks that colliders refuse unusable sizes and points, first through the static Validate
// functions and then through JSON templates. In a template a refused value does not fail the load:
// it is logged with its object and field, and the collider is left without shapes. The later tests
// cover the accepted path, where an object's scale reaches the built shape and debug drawing shows
// shapes, contacts and casts. Each template or drawing test gets a new engine from the fixture.
TEST(ShapeValidate, RefusesBadShapesAndAcceptsGoodOnes) {
  std::string error;
  const float nan = std::nanf("");
  EXPECT_TRUE(engine::CircleCollider2D::Validate(0.5f, error));
  // NaN needs its own case because it compares false with everything, so a plain "r <= 0" test
  // would let it pass.
  for (float r : {0.0f, -1.0f, nan}) {
    EXPECT_FALSE(engine::CircleCollider2D::Validate(r, error)) << r;
    EXPECT_NE(error.find("radius"), std::string::npos);
  }
  EXPECT_TRUE(engine::BoxCollider2D::Validate({1, 2}, error));
  for (Vec2 s : {Vec2{0, 1}, Vec2{1, -2}, Vec2{nan, 1}})
    EXPECT_FALSE(engine::BoxCollider2D::Validate(s, error));

  struct PolyCase {
    const char* what;
    std::vector<Vec2> points;
    bool ok;
  };
  // Either winding is accepted. The nine points form a convex outline, so only their number is
  // wrong: Box2D allows eight vertices in a polygon.
  const std::vector<PolyCase> polys = {
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}, true},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true},
      {"two points", {{0, 0}, {1, 0}}, false},
      {"nine points",
       {{1, 0},
        {0.77f, 0.64f},
        {0.17f, 0.98f},
        {-0.5f, 0.87f},
        {-0.94f, 0.34f},
        {-0.94f, -0.34f},
        {-0.5f, -0.87f},
        {0.17f, -0.98f},
        {0.77f, -0.64f}},
       false},
      {"concave arrow", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 1}, {0, 1}}, false},
      {"collinear", {{0, 0}, {1, 0}, {2, 0}}, false},
      {"NaN point", {{0, 0}, {1, nan}, {0, 1}}, false},
  };
  for (const PolyCase& c : polys)
    EXPECT_EQ(engine::PolygonCollider2D::Validate(c.points, error), c.ok) << c.what << ": " << error;
  EXPECT_TRUE(engine::EdgeCollider2D::Validate({{0, 0}, {5, 0}}, false, error));
  // The same two points are valid as an open edge but cannot close into a loop.
  EXPECT_FALSE(engine::EdgeCollider2D::Validate({{0, 0}, {5, 0}}, true, error));
  // Points 1 mm apart are too close to form an edge.
  EXPECT_FALSE(engine::EdgeCollider2D::Validate({{0, 0}, {0, 0.001f}}, false, error));
}

class ShapeLoading : public bqtest::PhysicsTest {
 protected:
  // Templates name components by their type string, so the physics types must be registered before
  // any document is instantiated.
  void SetUp() override { engine::RegisterPhysicsTypes(engine.types()); }
};

TEST_F(ShapeLoading, BadFieldsInADocumentAreLoggedWithObjectAndFieldAndSkipped) {
  struct Case {
    const char* component;
    const char* expect;
  };
  const Case cases[] = {
      {R"({"type": "BoxCollider2D", "fields": {"size": [0, 1]}})", "field 'BoxCollider2D.size'"},
      {R"({"type": "CircleCollider2D", "fields": {"radius": -2}})", "field 'CircleCollider2D.radius'"},
      {R"({"type": "PolygonCollider2D", "fields": {"points": [[0,0],[1,0]]}})",
       "field 'PolygonCollider2D.points'"},
      {R"({"type": "PolygonCollider2D", "fields": {"points": [[0,0],[2,0],[1,0.5],[2,1],[0,1]]}})",
       "not convex"},
      {R"({"type": "EdgeCollider2D", "fields": {"points": [[0,0]]}})", "field 'EdgeCollider2D.points'"},
      {R"({"type": "BoxCollider2D", "fields": {"offset": [1, 0], "material": {"friction": -1}}})",
       "material.friction"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a message logged by an earlier document cannot satisfy this
    // one's checks.
    engine::LogCapture log;
    // Bad sits under Level so that the log has to give the full path, not just the object's own
    // name.
    const std::string doc =
        std::string(R"({"root": {"name": "Level", "children": [{"name": "Bad", "components": [)") +
        c.component + R"(, {"type": "Rigidbody2D"}]}]}})";
    const engine::InstantiateResult r = engine::Templates::InstantiateText(engine, doc, "bad.json");
    // The load succeeds even though a field was refused.
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    EXPECT_TRUE(log.Contains("object 'Level/Bad'")) << log.Text();
    EXPECT_TRUE(log.Contains(c.expect)) << log.Text();
    // Looking up the base type finds whichever collider the case declared.
    const engine::Collider2D* col =
        r.root->transform().GetChild(0)->gameObject().GetComponent<engine::Collider2D>();
    // This holds for the last case too, where the size is left out and only the material's
    // friction is wrong.
    EXPECT_FALSE(col->hasShapes());
    loop.RunFrames(3);  // the body without shapes just falls
    engine.DestroyImmediate(*r.root);
  }
}

TEST_F(ShapeLoading, ScaledTemplateBuildsTheScaledShape) {
  const char* doc = R"({"root": {"name": "Crate", "position": [0, 3, 0], "scale": [2, 1],
      "components": [{"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
                     {"type": "BoxCollider2D", "fields": {"size": [1, 1], "isTrigger": true}}]}})";
  const engine::InstantiateResult r = engine::Templates::InstantiateText(engine, doc, "crate.json");
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  const auto* box = r.root->GetComponent<engine::BoxCollider2D>();
  EXPECT_EQ(r.root->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Kinematic);
  EXPECT_TRUE(box->isTrigger());
  const engine::Rect b = box->bounds();
  EXPECT_NEAR(b.w, 2.0f, 0.05f);
  EXPECT_NEAR(b.h, 1.0f, 0.05f);
  // x = 0.9 is inside only if the scale was applied: the half width is 1.0 scaled and 0.5
  // unscaled.
  EXPECT_TRUE(box->OverlapPoint({0.9f, 3.0f}));
}

// Counts draw calls instead of drawing, so a test can tell which primitives each flag produces.
class CountingDraw final : public engine::PhysicsDebugDraw {
 public:
  // The comparison adds 1 or 0, so an outline with fewer than three vertices is not counted.
  void DrawPolygon(const Vec2*, int count, engine::Color) override { polygons += count >= 3; }
  void DrawCircle(Vec2, float, engine::Color) override { ++circles; }
  void DrawSegment(Vec2, Vec2, engine::Color) override { ++segments; }
  void DrawPoint(Vec2, engine::Color) override { ++points; }
  int polygons = 0, circles = 0, segments = 0, points = 0;
};

TEST_F(ShapeLoading, DebugDrawShowsShapesContactsAndRecordedCasts) {
  Box({0, 0}, {4, 1}, engine::RigidbodyType2D::Static, "Ground");
  Ball({0, 1.2f});
  // The ball starts 0.2 above its resting height of 1.0 and needs this time to land, or there
  // would be no contact to draw.
  loop.RunSeconds(0.5);
  // Recording is switched on before the cast so that DrawDebug has a cast to show.
  world.SetRecordCasts(true);
  world.Raycast({0, 5}, {0, -1}, 10);
  // One counter for each flag keeps the contact and cast counts from mixing.
  CountingDraw shapes, contacts, casts;
  world.DrawDebug(shapes, engine::kDrawShapes);
  world.DrawDebug(contacts, engine::kDrawContacts);
  world.DrawDebug(casts, engine::kDrawCasts);
  EXPECT_EQ(shapes.polygons, 1);
  EXPECT_EQ(shapes.circles, 1);
  EXPECT_GE(contacts.points, 1);
  EXPECT_EQ(casts.segments, 2);  // the ray and the hit normal
  EXPECT_EQ(casts.points, 1);
}

}  // namespace
