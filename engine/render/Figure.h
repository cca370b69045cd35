#pragma once
/// One live skeletal figure: its skin, the clips playing on its tracks, the pose they give,
/// and drawing that pose. Shared by the world component (`FigureRenderer`) and the
/// interface widget, which only differ in how figure space maps to the screen.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/FigureData.h"

namespace engine {

class SpriteCache;

/// A clip playing on a track.
struct TrackEntry {
  const FigureClip* clip = nullptr;
  float time = 0;  ///< seconds into the clip (grows past the duration while looping)
  bool loop = false;
  float timeScale = 1;
  bool ended = false;  ///< a non-looping clip reached its end
  /// Called when a non-looping clip ends, and at the end of every loop of a looping one.
  std::function<void()> onComplete;
  const std::string& name() const { return clip->name; }
  float duration() const { return clip->duration; }
};

/// What a render slot shows now.
enum class SlotFill {
  Own,     ///< the figure's own attachment (skins and clips decide)
  Part,    ///< an art part given by `FillSlot`
  Empty,   ///< nothing (`ClearSlot`)
  Hosted,  ///< whatever the caller of `Draw` draws there (`HostSlot`)
};

class Figure {
 public:
  explicit Figure(std::shared_ptr<const FigureData> data);

  const FigureData& data() const { return *m_data; }

  /// Uses the named skin (falling back to "default" part by part). False for an unknown name.
  bool SetSkin(std::string_view name);
  const std::string& skin() const { return m_skin; }

  /// Plays `clip` on `track` from its start. Null (nothing changes) for an unknown name.
  TrackEntry* SetAnimation(int track, std::string_view clip, bool loop);
  /// The entry on `track`, or null.
  TrackEntry* current(int track);
  const TrackEntry* current(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  /// Bones, slot attachments and colours back to the setup pose, tracks kept.
  void SetToSetupPose();

  /// Advances every track by `dt` seconds: fires events and completions.
  void Update(float dt);
  /// Computes the pose of the current track times (setup pose, then tracks in order).
  void Apply();

  /// Overall alpha multiplied into every part, 0..1.
  float alpha = 1;
  /// Tint multiplied into every part.
  Color color{1, 1, 1, 1};
  /// Called with the name of every clip event passed.
  std::function<void(const std::string&)> onEvent;

  // Render slots: slots the data marks "render", places another object fills. A fill stays
  // through skin changes, clips and `SetToSetupPose` until the slot is restored; clips still
  // tint it through the slot's colour and alpha.
  /// Shows `part` (sizes in art pixels as in the figure file, `sprite` data-relative:
  /// "art/ui/hand.svg") in render slot `slot`. False,
  /// and nothing changes, when `slot` is not a render slot (so for every bad index).
  bool FillSlot(int slot, const FigureAttachment& part);
  /// Leaves render slot `slot` to the caller of `Draw`, who draws there through `drawHosted`.
  bool HostSlot(int slot);
  /// Empties render slot `slot`: it draws nothing, not even its own attachment.
  bool ClearSlot(int slot);
  /// Gives render slot `slot` back to the figure's own attachment.
  bool RestoreSlot(int slot);
  /// What slot `slot` shows (`Own` for every slot that is not a render slot).
  SlotFill slotFill(int slot) const;
  /// The part given to slot `slot` by `FillSlot`, or null.
  const FigureAttachment* slotPart(int slot) const;
  /// Figure-space transform of slot `slot`'s place, its bone (units), as of the last `Apply`;
  /// the identity for a bad index.
  const Affine2& slotTransform(int slot) const;

  /// Draws the pose. `figureToScreen` maps figure units (world units: art px / pixelsPerUnit)
  /// to screen pixels; `unitsToPixels` is how many screen pixels one figure unit covers
  /// (chooses the raster size of the parts). Without `sprites` each part draws as its box.
  /// A hosted slot calls `drawHosted` (slot, slot-to-screen map) at its place in the order.
  /// With `clip` (screen pixels, y down) only what lies inside it is drawn.
  void Draw(DrawList& list, SortKey key, const Affine2& figureToScreen, float unitsToPixels,
            SpriteCache* sprites,
            const std::function<void(int slot, const Affine2& slotToScreen)>& drawHosted = {},
            const Rect* clip = nullptr) const;
  /// The figure-space box of the visible parts (units).
  Rect LocalBounds() const;

  /// Current attachment name of a slot ("" hidden).
  const std::string& slotAttachment(int slot) const {
    return m_slots[static_cast<std::size_t>(slot)].attachment;
  }
  /// World-of-figure transform of a bone (units).
  const Affine2& boneTransform(int bone) const { return m_boneWorld[static_cast<std::size_t>(bone)]; }

 private:
  struct SlotState {
    std::string attachment;
    Color color;
  };
  struct SlotOverride {
    SlotFill fill = SlotFill::Own;
    FigureAttachment part;
  };
  const FigureAttachment* Resolve(int slot, const std::string& name) const;
  /// The part slot `slot` draws now (own, filled), or null.
  const FigureAttachment* Shown(int slot) const;
  bool IsRenderSlot(int slot) const;
  void ApplyClip(const TrackEntry& e);

  std::shared_ptr<const FigureData> m_data;
  std::string m_skin = "default";
  const FigureSkin* m_skinData = nullptr;
  const FigureSkin* m_default = nullptr;
  std::vector<TrackEntry> m_tracks;
  std::vector<bool> m_trackUsed;
  // Local pose (art px, degrees) and world pose (units).
  std::vector<Vec2> m_pos, m_scale;
  std::vector<float> m_rot;
  std::vector<Affine2> m_boneWorld;
  std::vector<SlotState> m_slots;
  std::vector<SlotOverride> m_fills;  // per slot
  bool m_dirty = true;
};

/// Value of a keyframe list at `t` (before the first key: the first value; eased between).
float SampleKeys(const std::vector<Key<float>>& keys, float t);
Vec2 SampleKeys(const std::vector<Key<Vec2>>& keys, float t);
Color SampleKeys(const std::vector<Key<Color>>& keys, float t);

}  // namespace engine
