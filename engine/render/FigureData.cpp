/*
 * Turns figure documents into read-only `FigureData` objects and keeps one shared copy per data
 * path for each engine. `Load` and `Parse` obtain a JSON document in different ways and both hand
 * it to `FromDocument`, which does all the checking. It reads bones, slots, skins and clips in
 * that order, because each section names things from the earlier ones and those names are turned
 * into vector indices on the spot. The small readers throw `Bad` with the place of the mistake;
 * `FromDocument` catches it and returns null with the message, so a caller gets a complete figure
 * or none.
 */
#include "engine/render/FigureData.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/JsonRead.h"
#include "engine/platform/DataFile.h"

namespace engine {

using nlohmann::json;

// Writes `out` only on success, so a caller's colour survives a bad text. The length check comes
// first, which also makes reading `t[0]` valid for an empty text.
bool ParseHexColor(std::string_view t, Color& out) {
  if (t.size() != 7 && t.size() != 9) return false;
  if (t[0] != '#') return false;
  std::uint32_t v = 0;
  for (char ch : t.substr(1)) {
    int d;
    if (ch >= '0' && ch <= '9')
      d = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
      d = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
      d = ch - 'A' + 10;
    else
      return false;
    // Each digit shifts the earlier ones up by four bits. At most eight digits get here, which
    // exactly fill the 32 bits, so nothing overflows.
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  // Six digits carry no alpha, so make room for it and set it opaque: "#FF8000" gives 0xFF8000,
  // then 0xFF8000FF.
  if (t.size() == 7) v = (v << 8) | 0xffu;
  out = Color::FromRgba(v);
  return true;
}

// Linear, exact-case search. `FromDocument` also calls it while `bones` is still being filled, and
// relies on it seeing just the bones read so far.
int FigureData::FindBone(std::string_view n) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return static_cast<int>(i);
  return -1;
}

// The index doubles as the draw position and as the index into the per-slot vectors of every skin.
// If a name occurs twice, the one drawn further back is found.
int FigureData::FindSlot(std::string_view n) const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == n) return static_cast<int>(i);
  return -1;
}

int FigureData::FirstRenderSlot() const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].render) return static_cast<int>(i);
  return -1;
}

// The pointer leads into `skins`, so it lives as long as this `FigureData`; hold the shared
// pointer while using it. The same goes for `FindClip`.
const FigureSkin* FigureData::FindSkin(std::string_view n) const {
  for (const FigureSkin& s : skins)
    if (s.name == n) return &s;
  return nullptr;
}

const FigureClip* FigureData::FindClip(std::string_view n) const {
  for (const FigureClip& c : clips)
    if (c.name == n) return &c;
  return nullptr;
}

namespace {

// A mistake in a figure document. The message already names file and place, so `FromDocument`
// passes it on unchanged.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

float Num(const json& j, const char* key, float def, const std::string& where) {
  if (!j.contains(key)) return def;
  float f = 0;
  // A float's range: a finite double past it would be an infinite float in the drawing.
  if (!JsonToFloat(j[key], f)) throw Bad(where + ": \"" + key + "\" must be a number");
  return f;
}

/// `key` of the object `j` as a text, `def` when absent; anything else names the place.
std::string Str(const json& j, const char* key, const std::string& def, const std::string& where) {
  if (!j.is_object()) throw Bad(where + ": expected an object, got " + JsonKind(j));
  const json* v = JsonMember(j, key);
  std::string out = def;
  if (v && !JsonToString(*v, out)) throw Bad(where + ": \"" + key + "\" must be a text, not " + JsonKind(*v));
  return out;
}

// `out` starts as the default, so an absent key needs no branch of its own, while a present value
// of the wrong kind throws instead of silently becoming the default.
bool Flag(const json& j, const char* key, bool def, const std::string& where) {
  const json* v = JsonMember(j, key);
  bool out = def;
  if (v && !JsonToBool(*v, out))
    throw Bad(where + ": \"" + key + "\" must be true or false, not " + JsonKind(*v));
  return out;
}

// The size is tested before `v[0]` and `v[1]` are read; the order of the conditions matters. A
// list of three numbers is refused too, not cut short.
Vec2 Pair(const json& v, const std::string& where) {
  Vec2 p;
  if (!v.is_array() || v.size() != 2 || !JsonToFloat(v[0], p.x) || !JsonToFloat(v[1], p.y))
    throw Bad(where + ": expected [x, y]");
  return p;
}

Color HexColor(const json& v, const std::string& where) {
  Color c;
  if (!v.is_string() || !ParseHexColor(v.get<std::string>(), c))
    throw Bad(where + ": expected a colour like \"#RRGGBBAA\"");
  return c;
}

// "Step" is not an `Ease` value: it is reported through `step`, with Linear returned beside it.
// `step` is written on every call, so it need not be initialised by the caller.
Ease EaseOf(const json& k, const std::string& where, bool& step) {
  step = false;
  if (!k.contains("ease")) return Ease::Linear;
  Ease e = Ease::Linear;
  if (k["ease"] == "Step") {
    step = true;
    return e;
  }
  if (!k["ease"].is_string() || !ParseEase(k["ease"].get<std::string>(), e))
    throw Bad(where + ": unknown ease " + k["ease"].dump());
  return e;
}

// Reads one timeline; `value` converts the "value" of a key to `T` and gets the key's place for
// its messages. An empty list gives an empty timeline.
template <class T, class F>
std::vector<Key<T>> Keys(const json& arr, const std::string& where, F value) {
  if (!arr.is_array()) throw Bad(where + ": expected a list of keyframes");
  std::vector<Key<T>> out;
  for (std::size_t i = 0; i < arr.size(); ++i) {
    const json& k = arr[i];
    const std::string w = where + "[" + std::to_string(i) + "]";
    if (!k.is_object() || !k.contains("value")) throw Bad(w + ": a keyframe needs \"time\" and \"value\"");
    Key<T> key;
    key.time = Num(k, "time", 0, w);
    key.value = value(k["value"], w);
    key.ease = EaseOf(k, w, key.step);
    // Equal times are allowed, which permits a jump at one moment: 0, 0.5, 0.5 passes, while 0,
    // 0.5, 0.4 throws and names key [2]. Sampling depends on this order.
    if (!out.empty() && key.time < out.back().time) throw Bad(w + ": keyframes must be in time order");
    out.push_back(std::move(key));
  }
  return out;
}

FigureAttachment ParseAttachment(const json& a, const std::string& w) {
  if (!a.is_object()) throw Bad(w + ": an attachment is an object");
  FigureAttachment at;
  if (!a.contains("sprite") || !a["sprite"].is_string())
    throw Bad(w + ": \"sprite\" (an art path) is required");
  // Files give the path relative to the art folder: "ball/body.svg" is stored as
  // "art/ball/body.svg".
  at.sprite = "art/" + a["sprite"].get<std::string>();
  if (a.contains("size")) at.size = Pair(a["size"], w + ".size");
  // Must follow the size, since the default pivot is its centre: a size of [80, 40] gives (40,
  // 20), and no size gives (32, 32) from the default 64 by 64.
  at.pivot = a.contains("pivot") ? Pair(a["pivot"], w + ".pivot") : at.size * 0.5f;
  at.offset = {Num(a, "x", 0, w), Num(a, "y", 0, w)};
  at.rotation = Num(a, "rotation", 0, w);
  at.scale = {Num(a, "scaleX", 1, w), Num(a, "scaleY", 1, w)};
  return at;
}

}  // namespace

// `file` only labels messages here; the content comes from `text`.
std::shared_ptr<const FigureData> FigureData::Parse(std::string_view text, std::string_view file,
                                                    std::string* error) {
  DataFileError fileError;
  const auto doc = ParseDataText(text, file, &fileError);
  if (!doc) {
    if (error) *error = fileError.ToString();
    return nullptr;
  }
  return FromDocument(*doc, file, error);
}

// No `Bad` or JSON library exception leaves this function; both become a null result. `error` may
// be null and is left untouched on success.
std::shared_ptr<const FigureData> FigureData::FromDocument(const json& doc, std::string_view file,
                                                           std::string* error) {
  auto fd = std::make_shared<FigureData>();
  const std::string f(file);
  try {
    if (!doc.is_object()) throw Bad(f + ": a figure is a JSON object");
    fd->name = Str(doc, "figure", "", f);
    fd->pixelsPerUnit = Num(doc, "pixelsPerUnit", 64, f);
    // Art pixels are divided by this to get world units, so zero cannot be allowed and a negative
    // value would mirror the figure.
    if (fd->pixelsPerUnit <= 0) throw Bad(f + ": pixelsPerUnit must be > 0");
    if (!doc.contains("bones") || !doc["bones"].is_array() || doc["bones"].empty())
      throw Bad(f + ": \"bones\" must list at least one bone");
    for (const json& b : doc["bones"]) {
      // The label is built before the name is checked, with "?" standing in, so that even a
      // nameless bone gives a readable message.
      const std::string w = f + ": bone " + Str(b, "name", "?", f + ": a bone");
      FigureBone bone;
      bone.name = Str(b, "name", "", w);
      if (bone.name.empty()) throw Bad(w + ": a bone needs a name");
      // Parents, slots and clips refer to bones by name, and a second bone of the same name could
      // never be found.
      if (fd->FindBone(bone.name) >= 0) throw Bad(w + ": duplicate bone name");
      if (b.contains("parent")) {
        // The bone itself is not in the list yet, so this finds earlier bones only. That rules out
        // cycles and self-parenting, and lets a pose be computed in one forward pass. With "root"
        // at 0, a bone with parent "root" gets 0.
        bone.parent = fd->FindBone(Str(b, "parent", "", w));
        if (bone.parent < 0) throw Bad(w + ": parent must be a bone listed before it");
      }
      bone.position = {Num(b, "x", 0, w), Num(b, "y", 0, w)};
      bone.rotation = Num(b, "rotation", 0, w);
      bone.scale = {Num(b, "scaleX", 1, w), Num(b, "scaleY", 1, w)};
      fd->bones.push_back(bone);
    }
    if (doc.contains("slots")) {
      for (const json& s : doc["slots"]) {
        const std::string w = f + ": slot " + Str(s, "name", "?", f + ": a slot");
        FigureSlot slot;
        slot.name = Str(s, "name", "", w);
        if (slot.name.empty()) throw Bad(w + ": a slot needs a name");
        slot.bone = fd->FindBone(Str(s, "bone", "", w));
        if (slot.bone < 0) throw Bad(w + ": unknown bone");
        // Null or an absent key leaves the name empty, meaning the slot shows nothing in the setup
        // pose.
        if (s.contains("attachment") && s["attachment"].is_string())
          slot.attachment = s["attachment"].get<std::string>();
        if (s.contains("color")) slot.color = HexColor(s["color"], w + ".color");
        if (s.contains("render")) {
          if (!s["render"].is_boolean()) throw Bad(w + ": \"render\" must be true or false");
          slot.render = s["render"].get<bool>();
        }
        fd->slots.push_back(slot);
      }
    }
    if (doc.contains("skins")) {
      for (const auto& [name, sk] : doc["skins"].items()) {
        const std::string w = f + ": skin " + name;
        FigureSkin skin;
        skin.name = name;
        skin.label = Str(sk, "label", "", w);
        // One entry per slot, so a slot index is valid in both vectors even when the skin says
        // nothing about that slot. This is why the slots must be complete before the skins are
        // read.
        skin.attachments.resize(fd->slots.size());
        skin.colors.resize(fd->slots.size());
        if (sk.contains("attachments")) {
          for (const auto& [slotName, atts] : sk["attachments"].items()) {
            const int si = fd->FindSlot(slotName);
            if (si < 0) throw Bad(w + ": unknown slot " + slotName);
            for (const auto& [attName, a] : atts.items()) {
              auto& m = skin.attachments[static_cast<std::size_t>(si)];
              // An explicit null is kept as an entry, because it differs from a missing name: null
              // hides the attachment in this skin, a missing name falls back to the "default"
              // skin.
              if (a.is_null())
                m[attName] = std::nullopt;
              else
                m[attName] = ParseAttachment(a, w + "." + slotName + "." + attName);
            }
          }
        }
        if (sk.contains("colors")) {
          for (const auto& [slotName, c] : sk["colors"].items()) {
            const int si = fd->FindSlot(slotName);
            if (si < 0) throw Bad(w + ": colour for unknown slot " + slotName);
            skin.colors[static_cast<std::size_t>(si)] = HexColor(c, w + ".colors." + slotName);
          }
        }
        fd->skins.push_back(std::move(skin));
      }
      // The JSON object yields its keys sorted by name, not in file order, so "default" may come
      // anywhere. This moves it to the front and keeps the rest in order: blue, default, red
      // becomes default, blue, red.
      std::stable_partition(fd->skins.begin(), fd->skins.end(),
                            [](const FigureSkin& s) { return s.name == "default"; });
    }
    if (doc.contains("clips")) {
      for (const auto& [name, c] : doc["clips"].items()) {
        const std::string w = f + ": clip " + name;
        FigureClip clip;
        clip.name = name;
        clip.duration = Num(c, "duration", 0, w);
        clip.loop = Flag(c, "loop", true, w);
        if (c.contains("bones")) {
          for (const auto& [boneName, tl] : c["bones"].items()) {
            BoneTimeline bt;
            // Timelines store the index, so playing a clip needs no name lookups; a misspelt bone
            // fails here at load time.
            bt.bone = fd->FindBone(boneName);
            if (bt.bone < 0) throw Bad(w + ": unknown bone " + boneName);
            const std::string bw = w + ".bones." + boneName;
            auto pair = [](const json& v, const std::string& ww) { return Pair(v, ww); };
            auto num = [](const json& v, const std::string& ww) {
              if (!v.is_number()) throw Bad(ww + ": expected a number");
              return v.get<float>();
            };
            // Each kind of timeline is optional, and an absent one stays an empty list.
            if (tl.contains("translate")) bt.translate = Keys<Vec2>(tl["translate"], bw + ".translate", pair);
            if (tl.contains("rotation")) bt.rotation = Keys<float>(tl["rotation"], bw + ".rotation", num);
            if (tl.contains("scale")) bt.scale = Keys<Vec2>(tl["scale"], bw + ".scale", pair);
            clip.bones.push_back(std::move(bt));
          }
        }
        if (c.contains("slots")) {
          for (const auto& [slotName, tl] : c["slots"].items()) {
            SlotTimeline st;
            st.slot = fd->FindSlot(slotName);
            if (st.slot < 0) throw Bad(w + ": unknown slot " + slotName);
            const std::string sw = w + ".slots." + slotName;
            if (tl.contains("attachment"))
              st.attachment = Keys<std::optional<std::string>>(
                  tl["attachment"], sw + ".attachment",
                  [](const json& v, const std::string& ww) -> std::optional<std::string> {
                    // A null key hides the slot from that time on, so it must stay distinct from
                    // an attachment name.
                    if (v.is_null()) return std::nullopt;
                    if (!v.is_string()) throw Bad(ww + ": an attachment name or null");
                    return v.get<std::string>();
                  });
            if (tl.contains("color"))
              st.color = Keys<Color>(tl["color"], sw + ".color",
                                     [](const json& v, const std::string& ww) { return HexColor(v, ww); });
            if (tl.contains("alpha"))
              st.alpha = Keys<float>(tl["alpha"], sw + ".alpha", [](const json& v, const std::string& ww) {
                if (!v.is_number()) throw Bad(ww + ": expected a number");
                return v.get<float>();
              });
            clip.slots.push_back(std::move(st));
          }
        }
        if (c.contains("events")) {
          for (const json& e : c["events"])
            clip.events.push_back({Num(e, "time", 0, w), Str(e, "name", "", w + ".events")});
          // Unlike keyframes, events may be listed in any order and are sorted here. The sort is
          // stable, so events at the same time keep their order in the file.
          std::stable_sort(clip.events.begin(), clip.events.end(),
                           [](const FigureEvent& a, const FigureEvent& b) { return a.time < b.time; });
        }
        fd->clips.push_back(std::move(clip));
      }
    }
  } catch (const json::exception& e) {
    // The library's own messages know nothing of the file, so its name is put in front here.
    if (error) *error = f + ": " + e.what();
    return nullptr;
  } catch (const Bad& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  return fd;
}

namespace {
/// The figures one engine loaded, by data path.
struct FigureCache {
  // The cache is just one owner: a figure in use outlives its removal from here.
  std::unordered_map<std::string, std::shared_ptr<const FigureData>> figures;
};
}  // namespace

// A hit returns the shared object without reading the file or touching `error`. The path text is
// the key, so two spellings of one path are loaded separately.
std::shared_ptr<const FigureData> FigureData::Load(Engine& engine, std::string_view path,
                                                   std::string* error) {
  auto& cache = engine.Service<FigureCache>().figures;
  if (auto it = cache.find(std::string(path)); it != cache.end()) return it->second;
  DataFileError fileError;
  const auto doc = LoadDataFile(path, &fileError);
  if (!doc) {
    if (error) *error = fileError.ToString();
    return nullptr;
  }
  auto fd = FromDocument(*doc, path, error);
  // Failures are not remembered, so a later call reads the file again and can succeed once it is
  // corrected.
  if (fd) cache.emplace(std::string(path), fd);
  return fd;
}

// Holders of an old figure keep it unchanged; only the next `Load` of a path reads the new data.
void FigureData::ClearCache(Engine& engine) { engine.Service<FigureCache>().figures.clear(); }

}  // namespace engine
