#pragma once
/// A skeletal figure as stored in data/anim/*.json (read-only, shared by every instance):
/// bones with parents, slots (the draw order, back to front) whose attachments are SVG
/// parts, skins (named sets of attachments and slot colours; a skin falls back to
/// "default"), and named clips of keyframes. Positions are art pixels with y up
/// (`pixelsPerUnit` per world unit), angles degrees counter-clockwise; attachment sizes and
/// pivots are in the SVG's own pixels (y down), sprites relative to data/art/.

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Engine;

struct FigureBone {
  std::string name;
  int parent = -1;     ///< index of the parent bone, -1 for a root
  Vec2 position{};     ///< setup position, art pixels, relative to the parent
  float rotation = 0;  ///< setup rotation, degrees
  Vec2 scale{1, 1};    ///< setup scale
};

struct FigureAttachment {
  std::string sprite;  ///< data-relative art path ("art/ball/body.svg")
  Vec2 size{64, 64};   ///< art pixels
  Vec2 pivot{32, 32};  ///< art pixels from the art's top-left, y down
  Vec2 offset{};       ///< from the bone, art pixels, y up
  float rotation = 0;  ///< degrees
  Vec2 scale{1, 1};    ///< applied after the offset and rotation
};

struct FigureSlot {
  std::string name;
  int bone = 0;
  std::string attachment;  ///< setup attachment name ("" none)
  Color color{1, 1, 1, 1};
  /// A render slot ("render": true): a place other objects may fill (see `Figure::FillSlot`).
  bool render = false;
};

struct FigureSkin {
  std::string name;
  std::string label;
  /// Per slot: attachment name -> part; `nullopt` hides that attachment in this skin.
  std::vector<std::map<std::string, std::optional<FigureAttachment>, std::less<>>> attachments;
  /// Per slot colour replacing the slot's setup colour.
  std::vector<std::optional<Color>> colors;
};

/// A keyframe of one value; `ease` shapes the way to the next key.
template <class T>
struct Key {
  float time = 0;
  T value{};
  Ease ease = Ease::Linear;
  bool step = false;  ///< "Step": hold this value until the next key
};

struct BoneTimeline {
  int bone = 0;
  std::vector<Key<Vec2>> translate;  ///< added to the setup position, art pixels
  std::vector<Key<float>> rotation;  ///< added to the setup rotation, degrees
  std::vector<Key<Vec2>> scale;      ///< multiplies the setup scale
};

struct SlotTimeline {
  int slot = 0;
  std::vector<Key<std::optional<std::string>>> attachment;  ///< stepped; nullopt hides
  std::vector<Key<Color>> color;                            ///< multiplies the slot's setup colour
  std::vector<Key<float>> alpha;                            ///< multiplies the slot's alpha
};

struct FigureEvent {
  float time = 0;
  std::string name;
};

struct FigureClip {
  std::string name;
  float duration = 0;  ///< seconds
  bool loop = true;    ///< how the data means it to play when nothing else is asked
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<FigureEvent> events;  ///< sorted by time
};

class FigureData {
 public:
  std::string name;
  float pixelsPerUnit = 64;
  std::vector<FigureBone> bones;  ///< parents come before children
  std::vector<FigureSlot> slots;  ///< draw order, back to front
  std::vector<FigureSkin> skins;  ///< "default" first when present
  std::vector<FigureClip> clips;

  int FindBone(std::string_view n) const;
  int FindSlot(std::string_view n) const;
  /// The first render slot in draw order, or -1 when the figure has none.
  int FirstRenderSlot() const;
  const FigureSkin* FindSkin(std::string_view n) const;
  const FigureClip* FindClip(std::string_view n) const;

  /// Parses a figure document; null with `error` (naming file and place) when it is bad.
  static std::shared_ptr<const FigureData> Parse(std::string_view text, std::string_view file,
                                                 std::string* error);
  /// The same for a parsed document.
  static std::shared_ptr<const FigureData> FromDocument(const nlohmann::json& doc, std::string_view file,
                                                        std::string* error);
  /// Loads `data/<path>` once per engine and shares it; null with `error` when missing or bad.
  static std::shared_ptr<const FigureData> Load(Engine& engine, std::string_view path,
                                                std::string* error = nullptr);
  /// Forgets the figures `engine` loaded (after data on disk changed).
  static void ClearCache(Engine& engine);
};

/// "#RRGGBB" or "#RRGGBBAA" -> colour; false for anything else.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine
