/*
 * Checks a planned level against rules read from JSON and reports each finding as a `LevelError`.
 * `CheckPlayability` builds one `Level`, which joins the plan, its world shapes and the object
 * templates, and hands it to six independent checks that append to the same list. Components are
 * matched by name in the templates, so an empty component list in the rules turns its check off.
 * The geometric checks sample points or positions at small distances instead of solving the shapes
 * exactly.
 */
#include "game/play/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataPath.h"
#include "game/play/LevelGeometry.h"
#include "game/play/TemplateRoot.h"

namespace game {

namespace {

using engine::LevelPlan;
using engine::Rect;
using engine::Vec2;
using nlohmann::json;

constexpr float kSample = 0.25f;   // world units between the points a rule looks at
constexpr float kTouch = 0.05f;    // world units a mover may touch the terrain by
constexpr float kOnGround = 0.6f;  // a coin this far into a surface still lies on it

std::string Units(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

/// What the rules need of the level: its shapes and every object's template.
class Level {
 public:
  // Gives every plan entry a slot in `m_templates`, even if its template cannot be read, so `at`
  // in `TemplateOf` finds a key for any entry of this plan. Objects sharing a template path share
  // the slot, and one that already has components is not read again. The read error is dropped
  // here.
  Level(const LevelPlan& plan, const engine::LevelOptions& options)
      : plan(plan), geo(LevelGeometry::Of(plan, options)) {
    for (const auto& e : plan.entries) {
      TemplateRoot& t = m_templates[e.templatePath];
      std::string error;
      if (t.components.empty()) TemplateRoot::Read(e.templatePath, t, error);
    }
  }
  const TemplateRoot& TemplateOf(const LevelPlan::Entry& e) const { return m_templates.at(e.templatePath); }
  bool HasAny(const LevelPlan::Entry& e, const std::vector<std::string>& components) const {
    const TemplateRoot& t = TemplateOf(e);
    return std::any_of(components.begin(), components.end(), [&](const std::string& c) { return t.Has(c); });
  }
  const engine::TiledProperty* Property(const LevelPlan::Entry& e, const std::string& name) const {
    const engine::TiledObject* o = plan.map.FindObject(e.id);
    return o ? o->FindProperty(name) : nullptr;
  }
  const LevelPlan::Entry* Entry(int id) const {
    for (const auto& e : plan.entries)
      if (e.id == id) return &e;
    return nullptr;
  }
  engine::LevelError Error(const LevelPlan::Entry& e, std::string property, std::string message) const {
    return {plan.map.file, e.id, e.name, std::move(property), std::move(message)};
  }
  /// Where the object stands out: its shape, or a box of `half` around a point.
  static Rect Area(const LevelPlan::Entry& e, float half) {
    // A shape with no width or no height counts as a point: at (3, 1) with `half` 1 the area runs
    // from (2, 0) to (4, 2). With `half` 0 it is just the point.
    if (e.worldBounds.w > 0 && e.worldBounds.h > 0) return e.worldBounds;
    return {e.place.position.x - half, e.place.position.y - half, 2 * half, 2 * half};
  }

  // Held by reference, so the plan must outlive this object.
  const LevelPlan& plan;
  LevelGeometry geo;

 private:
  std::map<std::string, TemplateRoot> m_templates;
};

// The segments cross when a and b lie on different sides of the line cd, and c and d on different
// sides of ab. Parallel or collinear segments give equal signs and so count as not crossing.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  auto cross = [](Vec2 o, Vec2 p, Vec2 q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
  const float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

/// True when the box overlaps a terrain outline (inside a polygon, or an edge through it).
bool BoxHitsTerrain(const LevelGeometry& geo, Rect r) {
  // Listed in order round the box, so corner k and corner (k + 1) % 4 are the ends of one side.
  const Vec2 corners[] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  for (const LevelOutline& t : geo.terrain) {
    if (t.loop)
      for (Vec2 c : corners)
        if (InsideOutline(t.points, c)) return true;
    const std::size_t n = t.points.size();
    for (std::size_t i = 0; i < (t.loop ? n : n - 1); ++i) {
      const Vec2 a = t.points[i], b = t.points[(i + 1) % n];
      // Catches an outline small enough to lie wholly within the box, where no box corner is
      // inside it and no edges cross.
      if (r.Contains(a)) return true;
      for (int k = 0; k < 4; ++k)
        if (SegmentsCross(a, b, corners[k], corners[(k + 1) % 4])) return true;
    }
  }
  return false;
}

// Coins: some ground within half a running jump lies low enough under the coin for the
// ball's top at the jump's apex to touch it.
void CoinsInReach(const Level& level, const LevelRules& rules, std::vector<engine::LevelError>& out) {
  // Measured from the ground to the coin's centre. The top of a ball on the ground is at twice its
  // radius, the jump lifts it by `jumpApex`, and the coin's lower rim hangs `coinRadius` below its
  // centre: with the defaults 1 + 2.49 + 0.35 = 3.84.
  const float reach = 2 * rules.ballRadius + rules.jumpApex + rules.coinRadius;
  for (const auto& e : level.plan.entries) {
    if (!level.HasAny(e, rules.coinComponents)) continue;
    const Vec2 p = e.place.position;
    if (level.geo.InTerrain(p)) {
      out.push_back(level.Error(e, "", "the coin lies inside the terrain: no ball reaches it"));
      continue;
    }
    bool reachable = false;
    float nearest = 1e30f;
    // Tries take-off points from left to right and stops at the first that works. With the default
    // jump length of 5.36 they run from -2.68 in steps of 0.25, and the last is 2.57. `nearest`
    // therefore covers the whole range only when the coin turns out unreachable, which is when the
    // message uses it.
    for (float dx = -rules.jumpLength / 2; dx <= rules.jumpLength / 2 + 1e-4f && !reachable; dx += kSample) {
      float ground = 0;
      // Starting the search 0.6 above the coin keeps a surface slightly higher than the coin's
      // centre; the difference is then negative and counts as within reach.
      if (!level.geo.GroundBelow(p.x + dx, p.y + kOnGround, ground)) continue;
      nearest = std::min(nearest, p.y - ground);
      reachable = p.y - ground <= reach;
    }
    if (reachable) continue;
    out.push_back(level.Error(
        e, "",
        nearest < 1e29f ? "the coin is out of reach: " + Units(nearest) +
                              " units above the highest ground within half a jump (" +
                              Units(rules.jumpLength / 2) + " units) of it, a jump reaches " + Units(reach)
                        : "the coin is out of reach: no ground below it within half a jump (" +
                              Units(rules.jumpLength / 2) + " units)"));
  }
}

// Checkpoints: neither the flag nor the point a revived ball appears at may lie in a hazard
// (the revive would cost the next heart at once) or in the terrain.
void CheckpointsClear(const Level& level, const LevelRules& rules, std::vector<engine::LevelError>& out) {
  for (const auto& c : level.plan.entries) {
    if (!level.HasAny(c, rules.checkpointComponents)) continue;
    const Vec2 flag = c.place.position, revive{flag.x, flag.y + rules.reviveHeight};
    for (const auto& h : level.plan.entries) {
      if (h.id == c.id || !level.HasAny(h, rules.hazardComponents)) continue;
      const Rect area = Level::Area(h, rules.hazardPointRadius);
      // Growing the hazard by the ball's radius lets a test of the ball's centre stand for the
      // whole ball. A point hazard with the default radius 1 and a ball of 0.5 gives a box
      // reaching 1.5 to each side. Corners stay square, so a ball near one is judged a little
      // strictly.
      const Rect reach{area.x - rules.ballRadius, area.y - rules.ballRadius, area.w + 2 * rules.ballRadius,
                       area.h + 2 * rules.ballRadius};
      if (reach.Contains(flag) || reach.Contains(revive))
        out.push_back(level.Error(c, "",
                                  "the checkpoint lies in the hazard " + std::to_string(h.id) + " \"" +
                                      h.name + "\" (" + h.cls + "): a ball revived there is hit at once"));
    }
    if (level.geo.InTerrain(revive))
      out.push_back(level.Error(c, "", "a ball revived at this checkpoint appears inside the terrain"));
  }
}

// Fall zones: under every gap between terrain pieces and past both ends of the terrain, the
// fall zones lying below the gap's edges must together span it.
void GapsCaught(const Level& level, const LevelRules& rules, std::vector<engine::LevelError>& out) {
  // `spans.front()` below needs at least one terrain piece.
  if (level.geo.terrain.empty()) return;
  std::vector<std::pair<float, float>> spans;
  for (const LevelOutline& t : level.geo.terrain) {
    float x0 = 1e30f, x1 = -1e30f;
    for (Vec2 p : t.points) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    spans.emplace_back(x0, x1);
  }
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<float, float>> gaps;
  // `covered` is the furthest right end seen so far, which keeps a piece lying above or within
  // another from opening a false gap. Spans 0 to 10, 4 to 6 and 12 to 20 with a margin of 1 give
  // the gaps -1 to 0, 10 to 12 and 20 to 21.
  float covered = spans.front().second;
  gaps.emplace_back(spans.front().first - rules.fallZoneEndMargin, spans.front().first);
  for (const auto& [a, b] : spans) {
    if (a > covered + 1e-3f) gaps.emplace_back(covered, a);
    covered = std::max(covered, b);
  }
  // The two end gaps must stay first and last in the list, because the message below tells them
  // from inner gaps by index.
  gaps.emplace_back(covered, covered + rules.fallZoneEndMargin);
  // The highest terrain at x, or -1e30 where there is none. The caller turns that into 1e30, so
  // the side without terrain at either end of the level cannot win the `min`.
  auto lip = [&](float x) {
    float y = 0;
    return level.geo.GroundBelow(x, 1e30f, y) ? y : -1e30f;
  };
  for (std::size_t g = 0; g < gaps.size(); ++g) {
    const auto [a, b] = gaps[g];
    // The zones that catch a ball falling here: tops below the lower of the gap's edges.
    const float edge = std::min(lip(a - 1e-3f) > -1e29f ? lip(a - 1e-3f) : 1e30f,
                                lip(b + 1e-3f) > -1e29f ? lip(b + 1e-3f) : 1e30f);
    std::vector<std::pair<float, float>> zones;
    for (const Rect& z : level.geo.fallZones)
      if (z.y + z.h <= edge + 1e-3f) zones.emplace_back(z.x, z.x + z.w);
    std::sort(zones.begin(), zones.end());
    // Walks the zones from left to right and extends the caught stretch while the next one starts
    // at or before its end. For a gap from 10 to 12, zones 9 to 11 and 10.5 to 13 reach 13 and
    // pass; if the second starts at 11.5, `reached` stays at 11 and the error names that point.
    // This needs the zones sorted by their left end.
    float reached = a;
    for (const auto& [z0, z1] : zones)
      if (z0 <= reached + 1e-3f) reached = std::max(reached, z1);
    if (reached + 1e-3f >= b) continue;
    const std::string where = g == 0                 ? "past the left end of the terrain"
                              : g + 1 == gaps.size() ? "past the right end of the terrain"
                                                     : "in the gap";
    // Object id 0 and an empty name, since the finding belongs to a stretch of the map and not to
    // an object.
    out.push_back({level.plan.map.file, 0, "", "",
                   "no fall zone catches a ball falling " + where + " from x = " + Units(a) + " to " +
                       Units(b) + " (from x = " + Units(reached) + " on): it would fall for ever"});
  }
}

// Returns 0 for a missing property, another type or a value that is no integer, so callers treat 0
// as no object set.
int ObjectId(const engine::TiledProperty* p) {
  return p && p->type == "object" && p->value.is_number_integer() ? p->value.get<int>() : 0;
}

// Switches: each drives at least one object.
void SwitchesDrive(const Level& level, const LevelRules& rules, std::vector<engine::LevelError>& out) {
  for (const auto& e : level.plan.entries)
    for (const LevelRules::Link& s : rules.switches) {
      if (!level.TemplateOf(e).Has(s.component)) continue;
      // A list filled in the template itself is enough, whatever the placed object sets.
      const json* own = level.TemplateOf(e).Field(s.component, s.field);
      bool any = own && own->is_array() && !own->empty();
      // Reads the indexed properties until the first missing index. With [0] set to 0 and [1] to 7
      // the switch passes at index 1, but a lone [1] without a [0] is not looked at.
      for (int i = 0; !any && level.Property(e, s.component + "." + s.field + "[" + std::to_string(i) + "]");
           ++i)
        any = ObjectId(level.Property(e, s.component + "." + s.field + "[" + std::to_string(i) + "]")) != 0;
      if (!any)
        out.push_back(level.Error(e, s.component + "." + s.field + "[0]",
                                  "the switch drives nothing: set " + s.component + "." + s.field +
                                      "[0] (and on) to the objects it should switch"));
    }
}

// A mover placed as a point is as large as its template's box (a platform 3 wide, half a unit
// high), not the ball-sized square of a bare point: a block that comes down onto the ground
// touches it without running through it.
Rect MoverArea(const LevelPlan::Entry& e, const TemplateRoot& t, float half) {
  if (e.worldBounds.w > 0 && e.worldBounds.h > 0) return e.worldBounds;
  const nlohmann::json* size = t.Field("BoxCollider2D", "size");
  // A size that is not two positive numbers falls through to the bare point's box.
  if (size != nullptr && size->is_array() && size->size() == 2 && (*size)[0].is_number() &&
      (*size)[1].is_number()) {
    const float w = (*size)[0].get<float>(), h = (*size)[1].get<float>();
    if (w > 0 && h > 0) return {e.place.position.x - w / 2, e.place.position.y - h / 2, w, h};
  }
  return Level::Area(e, half);
}

// Movers: the path from where the object stands to its end point stays out of the terrain.
void MoversClear(const Level& level, const LevelRules& rules, std::vector<engine::LevelError>& out) {
  for (const auto& e : level.plan.entries)
    for (const LevelRules::Link& m : rules.movers) {
      const TemplateRoot& t = level.TemplateOf(e);
      if (!t.Has(m.component)) continue;
      const std::string name = m.component + "." + m.field;
      const int endId = ObjectId(level.Property(e, name));
      if (endId == 0) {
        // The template may point at a part of itself; an object with neither goes nowhere.
        if (t.Field(m.component, m.field) == nullptr)
          out.push_back(
              level.Error(e, name, "the mover has no end point: set " + name + " to a point object"));
        continue;
      }
      const LevelPlan::Entry* end = level.Entry(endId);
      if (end == nullptr) continue;  // the loader reports dangling references
      Rect box = MoverArea(e, t, rules.ballRadius);
      // Shrinks the box by 0.05 on each side so that a mover resting on the ground or sliding
      // along a wall is not reported: 3 by 0.5 becomes 2.9 by 0.4.
      box = {box.x + kTouch, box.y + kTouch, box.w - 2 * kTouch, box.h - 2 * kTouch};
      const Vec2 from = e.place.position, to = end->place.position;
      const float length = std::hypot(to.x - from.x, to.y - from.y);
      // Rounded up so that neighbouring positions are at most 0.25 apart: a path of 1.1 takes 5
      // steps of 0.22. At least one step keeps the division below valid when both points coincide.
      const int steps = std::max(1, static_cast<int>(std::ceil(length / kSample)));
      for (int i = 0; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        const Rect at{box.x + (to.x - from.x) * f, box.y + (to.y - from.y) * f, box.w, box.h};
        if (!BoxHitsTerrain(level.geo, at)) continue;
        out.push_back(level.Error(e, name,
                                  "the mover's path to its end point " + std::to_string(endId) +
                                      " runs through the terrain near (" + Units(at.x + at.w / 2) + ", " +
                                      Units(at.y + at.h / 2) + ")"));
        // One finding per mover is enough; later positions would mostly repeat it.
        break;
      }
    }
}

// One-shot traps on the route (between the ball's start and the gate): a revive must put them
// back, or a ball that fell after one gave way may find the route gone.
void OneShotsReset(const Level& level, const LevelRules& rules, std::vector<engine::LevelError>& out) {
  // Without both a ball and a gate these limits stay open, and one-shot traps anywhere in the
  // level are checked.
  float x0 = -1e30f, x1 = 1e30f;
  const auto* ball = FindEntry(level.plan, "Ball");
  const auto* gate = FindEntry(level.plan, "Gate");
  if (ball && gate) {
    x0 = std::min(ball->place.position.x, gate->place.position.x);
    x1 = std::max(ball->place.position.x, gate->place.position.x);
  }
  for (const auto& e : level.plan.entries) {
    if (!level.HasAny(e, rules.oneShotComponents) || level.TemplateOf(e).Has(rules.resetComponent)) continue;
    const Rect a = Level::Area(e, 0);
    // Only x is compared, so a trap far above or below the route still counts as on it.
    if (a.x + a.w < x0 || a.x > x1) continue;
    std::string which;
    for (const std::string& c : rules.oneShotComponents)
      if (level.TemplateOf(e).Has(c)) which = c;
    out.push_back(level.Error(e, "",
                              which +
                                  " gives way once and nothing puts it back when the ball revives: use a "
                                  "template with " +
                                  rules.resetComponent));
  }
}

std::vector<std::string> Strings(const json& j, const char* key) {
  std::vector<std::string> out;
  if (auto it = j.find(key); it != j.end() && it->is_array())
    for (const json& s : *it)
      if (s.is_string()) out.push_back(s.get<std::string>());
  return out;
}

float Number(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Entries lacking either key are skipped. `field` differs per rule: "targets" for switches,
// "endPoint" for movers.
std::vector<LevelRules::Link> Links(const json& j, const char* key, const char* field) {
  std::vector<LevelRules::Link> out;
  if (auto it = j.find(key); it != j.end() && it->is_array())
    for (const json& l : *it)
      if (l.is_object() && l.contains("component") && l.contains(field))
        out.push_back({l["component"].get<std::string>(), l[field].get<std::string>()});
  return out;
}

}  // namespace

// Fills a fresh `LevelRules` and moves it to `out` at the very end, so a failed load leaves `out`
// as it was. Missing or mistyped numbers keep the defaults from the struct.
bool LevelRules::Load(const std::string& path, LevelRules& out, std::string& error) {
  const auto full = engine::ResolveDataPath(path, &error);
  const auto text = full ? engine::ReadWholeFile(*full) : std::nullopt;
  if (!text) {
    if (error.empty()) error = "cannot read " + path;
    return false;
  }
  // With exceptions turned off, broken JSON gives a discarded value, which is not an object and so
  // ends in the error below.
  const json j = json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    error = path + ": not a JSON object";
    return false;
  }
  LevelRules r;
  // `part` returns a reference, so its fallback must be a named object that lives as long as the
  // reads below.
  const json empty = json::object();
  auto part = [&](const char* key) -> const json& {
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : empty;
  };
  r.ballRadius = Number(part("ball"), "radius", r.ballRadius);
  r.jumpApex = Number(part("ball"), "jumpApex", r.jumpApex);
  r.jumpLength = Number(part("ball"), "jumpLength", r.jumpLength);
  r.coinComponents = Strings(part("coins"), "components");
  r.coinRadius = Number(part("coins"), "radius", r.coinRadius);
  r.checkpointComponents = Strings(part("checkpoints"), "components");
  r.reviveHeight = Number(part("checkpoints"), "reviveHeight", r.reviveHeight);
  r.hazardComponents = Strings(part("hazards"), "components");
  r.hazardPointRadius = Number(part("hazards"), "pointRadius", r.hazardPointRadius);
  r.fallZoneEndMargin = Number(part("fallZones"), "endMargin", r.fallZoneEndMargin);
  r.switches = Links(j, "switches", "targets");
  r.movers = Links(j, "movers", "endPoint");
  r.oneShotComponents = Strings(part("oneShots"), "components");
  if (auto it = part("oneShots").find("reset"); it != part("oneShots").end() && it->is_string())
    r.resetComponent = it->get<std::string>();
  out = std::move(r);
  return true;
}

std::vector<engine::LevelError> CheckPlayability(const engine::LevelPlan& plan,
                                                 const engine::LevelOptions& options,
                                                 const LevelRules& rules) {
  std::vector<engine::LevelError> out;
  // A plan with loader errors gives an empty list, so callers must test `plan.ok()` themselves
  // before reading an empty result as a pass.
  if (!plan.ok()) return out;
  const Level level(plan, options);
  CoinsInReach(level, rules, out);
  CheckpointsClear(level, rules, out);
  GapsCaught(level, rules, out);
  SwitchesDrive(level, rules, out);
  MoversClear(level, rules, out);
  OneShotsReset(level, rules, out);
  return out;
}

}  // namespace game
