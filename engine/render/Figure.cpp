/*
 * Poses a skeleton of bones and slots from animation tracks and draws the attachments its slots
 * show. Update only advances track times and raises callbacks; Apply then rebuilds the pose from
 * the setup pose, lays the tracks over it in index order and computes the bone transforms. Draw,
 * LocalBounds and slotTransform read those transforms as the last Apply left them. What a slot
 * shows comes from its fill if one was set, otherwise from the active skin with the default skin
 * as fallback.
 */
#include "engine/render/Figure.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/Geometry.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// Holds the first value before the first key and the last value after the last. In between, keys
// at 0 and 2 seconds sampled at 0.5 give u = 0.25, which the first key's easing shapes before the
// blend; a stepped key keeps its value until the next one.
template <class T, class L>
T Sample(const std::vector<Key<T>>& keys, float t, L lerp) {
  if (keys.empty()) return T{};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Keys are few per timeline; a forward scan beats a search.
  std::size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  // `i + 1` is in range because a time at or past the last key has already returned.
  const Key<T>& a = keys[i];
  const Key<T>& b = keys[i + 1];
  if (a.step) return a.value;
  const float span = b.time - a.time;
  const float u = span > 0 ? (t - a.time) / span : 1.0f;
  return lerp(a.value, b.value, Evaluate(a.ease, u));
}

// Time inside the clip for sampling: wrapped while looping, held at the end otherwise.
float ClipTime(const TrackEntry& e) {
  const float d = e.clip->duration;
  if (d <= 0) return 0;
  if (e.loop) return std::fmod(e.time, d);
  return std::min(e.time, d);
}

// Scales first, then rotates, then moves. The first two numbers are the image of the x axis, the
// next two that of the y axis and the last two the translation.
Affine2 Local(Vec2 pos, float rotDeg, Vec2 scale) {
  const float r = rotDeg * kDegToRad, c = std::cos(r), s = std::sin(r);
  return Affine2{c * scale.x, s * scale.x, -s * scale.y, c * scale.y, pos.x, pos.y};
}
}  // namespace

float SampleKeys(const std::vector<Key<float>>& k, float t) {
  return Sample(k, t, [](float a, float b, float u) { return Lerp(a, b, u); });
}
Vec2 SampleKeys(const std::vector<Key<Vec2>>& k, float t) {
  return Sample(k, t, [](Vec2 a, Vec2 b, float u) { return Vec2::Lerp(a, b, u); });
}
Color SampleKeys(const std::vector<Key<Color>>& k, float t) {
  return Sample(k, t, [](Color a, Color b, float u) { return Color::Lerp(a, b, u); });
}

Figure::Figure(std::shared_ptr<const FigureData> data) : m_data(std::move(data)) {
  assert(m_data);
  const std::size_t nb = m_data->bones.size();
  m_pos.resize(nb);
  m_scale.resize(nb);
  m_rot.resize(nb);
  m_boneWorld.resize(nb);
  // Slot states and fills run parallel to the data's slots, and all arrays must have their size
  // before SetToSetupPose writes into them.
  m_slots.resize(m_data->slots.size());
  m_fills.resize(m_data->slots.size());
  m_default = m_data->FindSkin("default");
  m_skinData = m_default;
  SetToSetupPose();
}

// An unknown name leaves the current skin in place. The new skin's colours reach the slots at the
// next SetToSetupPose, which Apply calls.
bool Figure::SetSkin(std::string_view name) {
  const FigureSkin* s = m_data->FindSkin(name);
  if (!s) return false;
  m_skin = std::string(name);
  m_skinData = s;
  m_dirty = true;
  return true;
}

TrackEntry* Figure::SetAnimation(int track, std::string_view clip, bool loop) {
  if (track < 0) return nullptr;
  const FigureClip* c = m_data->FindClip(clip);
  if (!c) return nullptr;
  const auto t = static_cast<std::size_t>(track);
  // Grows to reach the track; the tracks skipped over stay marked unused, so Update and Apply pass
  // them by.
  if (m_tracks.size() <= t) {
    m_tracks.resize(t + 1);
    m_trackUsed.resize(t + 1, false);
  }
  // Starting from a fresh entry drops the previous clip's time, callbacks and ended flag.
  m_tracks[t] = TrackEntry{};
  m_tracks[t].clip = c;
  m_tracks[t].loop = loop;
  m_trackUsed[t] = true;
  m_dirty = true;
  return &m_tracks[t];
}

TrackEntry* Figure::current(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size() ||
      !m_trackUsed[static_cast<std::size_t>(track)])
    return nullptr;
  return &m_tracks[static_cast<std::size_t>(track)];
}

const TrackEntry* Figure::current(int track) const { return const_cast<Figure*>(this)->current(track); }

// The entry is emptied but not erased, so the other tracks keep their numbers.
void Figure::ClearTrack(int track) {
  if (TrackEntry* e = current(track)) {
    *e = TrackEntry{};
    m_trackUsed[static_cast<std::size_t>(track)] = false;
    m_dirty = true;
  }
}

void Figure::ClearTracks() {
  m_tracks.clear();
  m_trackUsed.clear();
  m_dirty = true;
}

// Also the first step of Apply: a bone or slot that no clip touches returns to its setup values
// instead of keeping those of an earlier frame.
void Figure::SetToSetupPose() {
  for (std::size_t i = 0; i < m_data->bones.size(); ++i) {
    m_pos[i] = m_data->bones[i].position;
    m_rot[i] = m_data->bones[i].rotation;
    m_scale[i] = m_data->bones[i].scale;
  }
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    m_slots[i].attachment = m_data->slots[i].attachment;
    // The active skin's colour, else the slot's own (no fallback to "default" for colours).
    Color c = m_data->slots[i].color;
    if (m_skinData && m_skinData->colors[i]) c = *m_skinData->colors[i];
    m_slots[i].color = c;
  }
  m_dirty = true;
}

// Moves each running track forward by `dt` times its time scale. An ended track is skipped here,
// yet Apply still samples it, so its last pose holds until the track is cleared or replaced.
void Figure::Update(float dt) {
  for (std::size_t t = 0; t < m_tracks.size(); ++t) {
    if (!m_trackUsed[t]) continue;
    TrackEntry& e = m_tracks[t];
    if (e.ended) continue;
    const float d = e.clip->duration;
    const float before = e.time;
    e.time += dt * e.timeScale;
    m_dirty = true;
    // Events between the old and the new time, loop by loop; a start at 0 includes keys at 0.
    if (onEvent && !e.clip->events.empty()) {
      auto fire = [&](float a, float b, bool fromStart) {
        for (const FigureEvent& ev : e.clip->events)
          if ((fromStart ? ev.time >= a : ev.time > a) && ev.time <= b) onEvent(ev.name);
      };
      if (d <= 0) {
        if (before == 0) fire(0, 0, true);
      } else if (!e.loop) {
        fire(before, std::min(e.time, d), before == 0);
      } else {
        // Splits the step at loop ends. With a duration of 1, going from 0.75 to 2.25 fires the
        // keys after 0.75 up to 1, then 0 to 1, then 0 to 0.25.
        float t0 = before;
        bool fromStart = before == 0;
        while (t0 < e.time) {
          const float loopStart = std::floor(t0 / d) * d;
          const float a = t0 - loopStart, b = std::min(e.time - loopStart, d);
          fire(a, b, fromStart);
          if (b < d) break;
          t0 = loopStart + d;
          fromStart = true;
        }
      }
    }
    // A clip without length ends on its first update, or when looping runs on without ending or
    // completing.
    if (d <= 0) {
      if (!e.loop) {
        e.ended = true;
        if (e.onComplete) e.onComplete();
      }
      continue;
    }
    if (e.loop) {
      // Counts the loop ends crossed, so one long step can complete several times: from 0.75 to
      // 2.25 with a duration of 1 gives two.
      const long loopsBefore = static_cast<long>(before / d), loopsNow = static_cast<long>(e.time / d);
      for (long i = loopsBefore; i < loopsNow; ++i)
        if (e.onComplete) e.onComplete();
    } else if (e.time >= d) {
      e.ended = true;
      // Copy first: the callback may start another clip on this track.
      auto done = e.onComplete;
      if (done) done();
    }
  }
}

// Bone keys are relative to the setup pose: translation and rotation add to it, scale multiplies
// it. A later track therefore replaces what an earlier one set on the same bone channel, and
// channels without keys are left alone. Slot colour and alpha instead multiply what is already
// there, so they build up across tracks.
void Figure::ApplyClip(const TrackEntry& e) {
  const float t = ClipTime(e);
  const FigureClip& c = *e.clip;
  for (const BoneTimeline& bt : c.bones) {
    const auto b = static_cast<std::size_t>(bt.bone);
    const FigureBone& setup = m_data->bones[b];
    if (!bt.translate.empty()) m_pos[b] = setup.position + SampleKeys(bt.translate, t);
    if (!bt.rotation.empty()) m_rot[b] = setup.rotation + SampleKeys(bt.rotation, t);
    if (!bt.scale.empty()) {
      const Vec2 s = SampleKeys(bt.scale, t);
      m_scale[b] = {setup.scale.x * s.x, setup.scale.y * s.y};
    }
  }
  for (const SlotTimeline& st : c.slots) {
    SlotState& s = m_slots[static_cast<std::size_t>(st.slot)];
    if (!st.attachment.empty()) {
      // Stepped: the last key at or before t.
      const auto* key = &st.attachment.front();
      for (const auto& k : st.attachment)
        if (k.time <= t) key = &k;
      // A key without a value shows nothing: Resolve returns null for an empty name. Before the
      // first key's time the first key already applies.
      s.attachment = key->value ? *key->value : std::string();
    }
    if (!st.color.empty()) s.color = Mul(s.color, SampleKeys(st.color, t));  // skin tints survive
    if (!st.alpha.empty()) s.color.a *= SampleKeys(st.alpha, t);
  }
}

void Figure::Apply() {
  SetToSetupPose();
  for (std::size_t t = 0; t < m_tracks.size(); ++t)
    if (m_trackUsed[t]) ApplyClip(m_tracks[t]);
  // Bone positions are in art pixels; this brings them to world units.
  const float inv = 1.0f / m_data->pixelsPerUnit;
  for (std::size_t i = 0; i < m_data->bones.size(); ++i) {
    const Affine2 local = Local(m_pos[i] * inv, m_rot[i], m_scale[i]);
    const int p = m_data->bones[i].parent;
    // The parent's transform must already be this frame's, so the data has to list parents before
    // their children.
    m_boneWorld[i] = p >= 0 ? m_boneWorld[static_cast<std::size_t>(p)] * local : local;
  }
  // Cleared last, because SetToSetupPose sets the flag again on the way.
  m_dirty = false;
}

// Looks in the active skin, then in the default one. The fallback applies only to names the active
// skin does not list.
const FigureAttachment* Figure::Resolve(int slot, const std::string& name) const {
  if (name.empty()) return nullptr;
  const auto s = static_cast<std::size_t>(slot);
  for (const FigureSkin* skin : {m_skinData, m_default}) {
    if (!skin) continue;
    const auto& m = skin->attachments[s];
    auto it = m.find(name);
    if (it != m.end()) return it->second ? &*it->second : nullptr;  // null in a skin hides it
  }
  return nullptr;
}

bool Figure::IsRenderSlot(int slot) const {
  return slot >= 0 && static_cast<std::size_t>(slot) < m_data->slots.size() &&
         m_data->slots[static_cast<std::size_t>(slot)].render;
}

// Fills are kept apart from the slot states, so a part put here survives Apply and skin changes
// until another fill or RestoreSlot replaces it.
bool Figure::FillSlot(int slot, const FigureAttachment& part) {
  if (!IsRenderSlot(slot)) return false;
  m_fills[static_cast<std::size_t>(slot)] = {SlotFill::Part, part};
  return true;
}

bool Figure::HostSlot(int slot) {
  if (!IsRenderSlot(slot)) return false;
  m_fills[static_cast<std::size_t>(slot)] = {SlotFill::Hosted, {}};
  return true;
}

bool Figure::ClearSlot(int slot) {
  if (!IsRenderSlot(slot)) return false;
  m_fills[static_cast<std::size_t>(slot)] = {SlotFill::Empty, {}};
  return true;
}

bool Figure::RestoreSlot(int slot) {
  if (!IsRenderSlot(slot)) return false;
  m_fills[static_cast<std::size_t>(slot)] = {};
  return true;
}

SlotFill Figure::slotFill(int slot) const {
  return IsRenderSlot(slot) ? m_fills[static_cast<std::size_t>(slot)].fill : SlotFill::Own;
}

// The pointer refers to the stored copy of the part, whose contents change when the slot is filled
// again.
const FigureAttachment* Figure::slotPart(int slot) const {
  return slotFill(slot) == SlotFill::Part ? &m_fills[static_cast<std::size_t>(slot)].part : nullptr;
}

const Affine2& Figure::slotTransform(int slot) const {
  // Static because the result is a reference, which needs something lasting to refer to for an
  // invalid slot.
  static const Affine2 kNone{};
  if (slot < 0 || static_cast<std::size_t>(slot) >= m_data->slots.size()) return kNone;
  return m_boneWorld[static_cast<std::size_t>(m_data->slots[static_cast<std::size_t>(slot)].bone)];
}

const FigureAttachment* Figure::Shown(int slot) const {
  switch (slotFill(slot)) {
    case SlotFill::Own:
      return Resolve(slot, m_slots[static_cast<std::size_t>(slot)].attachment);
    case SlotFill::Part:
      return &m_fills[static_cast<std::size_t>(slot)].part;
    default:
      return nullptr;
  }
}

// Slots are drawn in data order with one shared key, so the list's submission order decides which
// lies on top.
void Figure::Draw(DrawList& list, SortKey key, const Affine2& toScreen, float unitsToPixels,
                  SpriteCache* sprites, const std::function<void(int, const Affine2&)>& drawHosted,
                  const Rect* clip) const {
  if (alpha <= 0) return;
  const float inv = 1.0f / m_data->pixelsPerUnit;
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const SlotState& s = m_slots[i];
    if (slotFill(static_cast<int>(i)) == SlotFill::Hosted) {
      // The callback gets the slot's bone transform in screen space; the figure's tint, alpha and
      // clip are not passed on, so the host has to apply them itself.
      if (drawHosted) drawHosted(static_cast<int>(i), toScreen * slotTransform(static_cast<int>(i)));
      continue;
    }
    const FigureAttachment* a = Shown(static_cast<int>(i));
    if (!a) continue;
    Color c = Mul(Mul(s.color, color), Color{1, 1, 1, alpha});
    if (c.a <= 0) continue;
    const Affine2& bone = m_boneWorld[static_cast<std::size_t>(m_data->slots[i].bone)];
    const Affine2 m = toScreen * bone * Local(a->offset * inv, a->rotation, a->scale);
    // For art 40 by 60 with its pivot at (20, 60), the pivot becomes (0.5, 0), the middle of the
    // bottom edge.
    const Vec2 size = a->size * inv;
    // The pivot is measured from the art's top-left with y down; the quad wants 0..1 from the bottom-left.
    const Vec2 pivot{a->pivot.x / std::max(1e-3f, a->size.x), 1.0f - a->pivot.y / std::max(1e-3f, a->size.y)};
    if (sprites) {
      const float scale = std::max(std::hypot(bone.a, bone.b), std::hypot(bone.c, bone.d));
      // Screen pixels wanted per pixel of art: 100 pixels a unit, 50 art pixels a unit, bone scale
      // 1 and a part 40 wide from art 80 wide give 100 / 50 * 40 / 80 = 1.
      const float wanted =
          unitsToPixels * scale * inv * a->size.x / std::max(1.0f, sprites->Info(a->sprite).artSize.x);
      const SpriteFrame& fr = sprites->Get(a->sprite, wanted);
      DrawSpriteQuad(list, key, fr, m, size, pivot, c, false, false, clip);
    } else {
      SpriteFrame none;
      DrawSpriteQuad(list, key, none, m, size, pivot, c, false, false, clip);
    }
  }
}

// Covers the parts shown in figure space, including fully transparent ones; hosted and emptied
// slots do not count. With nothing shown the result is an empty rectangle at the origin.
Rect Figure::LocalBounds() const {
  const float inv = 1.0f / m_data->pixelsPerUnit;
  bool any = false;
  Vec2 lo{}, hi{};
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const FigureAttachment* a = Shown(static_cast<int>(i));
    if (!a) continue;
    const Affine2 m = m_boneWorld[static_cast<std::size_t>(m_data->slots[i].bone)] *
                      Local(a->offset * inv, a->rotation, a->scale);
    // Bottom-left corner relative to the pivot, with y flipped to point up: size 40 by 60 and
    // pivot (20, 60) give (-20, 0) before scaling to units.
    const Vec2 p0{-a->pivot.x * inv, (a->pivot.y - a->size.y) * inv};
    const Rect r = TransformedBounds(m, p0, p0 + a->size * inv);
    if (!any) {
      lo = {r.x, r.y};
      hi = {r.x + r.w, r.y + r.h};
      any = true;
    } else {
      lo = {std::min(lo.x, r.x), std::min(lo.y, r.y)};
      hi = {std::max(hi.x, r.x + r.w), std::max(hi.y, r.y + r.h)};
    }
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
