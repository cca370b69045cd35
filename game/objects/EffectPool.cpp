/*
 * Shows effects from a pool of copies keyed by effect name. InitData reads and filters the list,
 * and gives every accepted name an empty slot list in _poolDict. The ShowEffect variants all end
 * in Show, which picks an inactive copy or instantiates one, places it, switches it on and starts
 * a timer. That timer only switches the copy off, and being inactive is what marks it as free.
 * Calls that arrive before InitData trigger it through EnsureInitialized.
 */
#include "game/objects/EffectPool.h"

#include <cmath>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/level/LevelRoot.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

void LogError(const std::string& message) { engine::Log::Error("EFFECT: " + message); }

// 180 / pi: atan2 returns radians, while the Euler angles are set in degrees.
constexpr float kRadToDeg = 57.29577951308232f;

}  // namespace

// Returns text.data() as a C string, so the names in the table must stay null-terminated literals.
// A value missing from the table gives an empty string.
const char* EffectNameText(EffectPool::EffectName name) {
  for (const auto& [value, text] : engine::EnumNames<EffectPool::EffectName>::names)
    if (value == name) return text.data();
  return "";
}

bool EffectPool::LoadList() {
  if (effectsFile.empty()) return true;
  engine::DataFileError fileError;
  const auto doc = engine::LoadDataFile(effectsFile, &fileError);
  if (!doc) {
    LogError(fileError.ToString());
    return false;
  }
  // Read into a local list, so a document that fails halfway leaves effectDataList untouched.
  EffectList list;
  std::vector<engine::LoadError> errors;
  if (!engine::ReadFields(list, *doc, {.file = effectsFile}, errors)) {
    for (const auto& e : errors) LogError(e.ToString());
    return false;
  }
  effectDataList = std::move(list.effectDataList);
  return true;
}

void EffectPool::InitData(engine::Transform* parent) {
  LoadList();  // a broken file keeps the inline list
  _parentTransform.Reset(parent != nullptr ? parent : &transform());
  // Drops only the bookkeeping; copies already made are not destroyed here.
  _poolDict.clear();
  std::vector<EffectData> kept;
  kept.reserve(effectDataList.size());
  for (std::size_t i = 0; i < effectDataList.size(); ++i) {
    const EffectData& d = effectDataList[i];
    const std::string where = "effectDataList[" + std::to_string(i) + "] \"" + d.effectName + "\": ";
    if (d.effectName.empty()) {
      LogError(where + "no effectName, skipped");
      continue;
    }
    // The first accepted entry wins. A name is registered only once its entry passes every check,
    // so an entry skipped for lacking a prefab does not block a later valid one of the same name.
    if (_poolDict.count(d.effectName) != 0) {
      LogError(where + "duplicate name, skipped");
      continue;
    }
    if (d.effectPrefab.empty()) {
      LogError(where + "no effectPrefab, skipped");
      continue;
    }
    // Written as a negated >= so that NaN is refused too; 0 is accepted.
    if (!(d.effectDuration >= 0.0f)) {
      LogError(where + "effectDuration below 0, skipped");
      continue;
    }
    // Indexing creates the empty slot list, which makes the name known to Show and to the
    // duplicate check above.
    _poolDict[d.effectName];
    kept.push_back(d);
  }
  effectDataList = std::move(kept);
  // The effects that code asks for by enum are checked up front; a gap is logged here and does not
  // stop initialisation.
  for (EffectName n : {EffectName::GroundCrack, EffectName::EnemyBomb})
    if (_poolDict.count(EffectNameText(n)) == 0)
      LogError(std::string("no entry named \"") + EffectNameText(n) + "\"");
  _isInitialized = true;
}

void EffectPool::EnsureInitialized() {
  if (_isInitialized) return;
  // Nobody initialised the pool: a fresh empty object stands in for the parent.
  engine::GameObject& holder = gameObject().engine().CreateObject("EffectPool");
  InitData(&holder.transform());
}

// The pointer leads into effectDataList and is valid only until that list is replaced or changed.
const EffectData* EffectPool::Find(std::string_view name) const {
  for (const EffectData& d : effectDataList)
    if (d.effectName == name) return &d;
  return nullptr;
}

engine::GameObject* EffectPool::ShowEffect(const EffectData& effectData, engine::Vec3 position) {
  return Show(effectData, position, nullptr);
}

engine::GameObject* EffectPool::ShowEffect(const EffectData& effectData, engine::Vec3 position,
                                           engine::Vec2 direction) {
  return Show(effectData, position, &direction);
}

engine::GameObject* EffectPool::ShowEffect(EffectName name, engine::Vec3 position, engine::Vec2 direction) {
  // Has to precede Find: InitData replaces effectDataList, so an entry found earlier would dangle.
  EnsureInitialized();
  const EffectData* d = Find(EffectNameText(name));
  if (d == nullptr) {
    LogError(std::string("unknown effect \"") + EffectNameText(name) + "\"");
    return nullptr;
  }
  return Show(*d, position, &direction);
}

void EffectPool::ShowEffect(std::string_view name, engine::Vec3 position, engine::Vec2 up) {
  EnsureInitialized();
  const EffectData* d = Find(name);
  if (d == nullptr) {
    LogError("unknown effect \"" + std::string(name) + "\"");
    return;
  }
  Show(*d, position, &up);
}

engine::GameObject* EffectPool::ShowEffectNamed(std::string_view name, engine::Vec3 position) {
  EnsureInitialized();
  const EffectData* d = Find(name);
  if (d == nullptr) {
    LogError("unknown effect \"" + std::string(name) + "\"");
    return nullptr;
  }
  return Show(*d, position, nullptr);
}

// Common end of all show calls; a null `direction` means upright. The name selects the slot list,
// while the template and duration come from `data`, so a caller's own EffectData works only if its
// name is in the loaded list.
engine::GameObject* EffectPool::Show(const EffectData& data, engine::Vec3 position,
                                     const engine::Vec2* direction) {
  EnsureInitialized();
  auto it = _poolDict.find(data.effectName);
  if (it == _poolDict.end()) {
    LogError("unknown effect \"" + data.effectName + "\"");
    return nullptr;
  }
  std::vector<Copy>& copies = it->second;
  // A level in play owns what it shows: the copy lives under its root and leaves with it.
  engine::Transform* level = engine::LevelRoot::SpawnParent(gameObject().engine());
  Copy* slot = nullptr;
  for (Copy& c : copies) {
    engine::GameObject* go = c.object.Get();
    // Tests the copy's own active flag: one that is merely hidden by an inactive parent has not
    // expired and is not free. A copy already marked for destruction would vanish while being
    // shown.
    if (go != nullptr && !go->activeSelf() && !go->IsDestroyRequested()) {
      slot = &c;
      break;
    }
  }
  if (slot == nullptr) {
    // Copies destroyed from outside (their parent went with a scene) are forgotten.
    std::erase_if(copies, [](const Copy& c) { return !c.object; });
    engine::Transform* parent = level != nullptr ? level : _parentTransform.Get();
    if (parent == nullptr) parent = &transform();
    auto made = engine::Templates::Instantiate(gameObject().engine(), data.effectPrefab, parent);
    if (!made.ok()) {
      LogError("\"" + data.effectName + "\": template " + data.effectPrefab.path +
               " failed: " + made.ErrorText());
      for (engine::GameObject* root : made.roots) gameObject().engine().Destroy(root);
      return nullptr;
    }
    made.root->SetActive(false);  // its first burst must start where it is shown, not at the origin
    made.root->transform().SetLocalPosition({0, 0, 0});
    made.root->transform().SetLocalEulerAngles({0, 0, 0});
    copies.push_back(Copy{engine::Ref<engine::GameObject>(made.root), {}});
    // Taken after push_back, which may move the vector's elements.
    slot = &copies.back();
  }
  engine::GameObject& go = *slot->object.Get();
  // A copy switched off early by something else may still have its old timer pending, which would
  // cut this showing short.
  slot->expiry.Kill();
  // Outside a level a reused copy keeps the parent it has.
  if (level != nullptr && !go.transform().IsChildOf(*level)) go.transform().SetParent(level, false);
  // Place before turning on: emitters burst when enabled.
  go.transform().SetPosition(position);
  float angle = 0.0f;  // a copy shown without a direction stands upright, whatever it did before
  // atan2 measures from the x axis but the effect points along its y axis, hence the 90 degrees.
  // Direction (0, 1) gives 90 - 90 = 0, (1, 0) gives -90 and (-1, 0) gives 90. A zero vector has
  // no angle and stays upright.
  if (direction != nullptr && (direction->x != 0.0f || direction->y != 0.0f))
    angle = std::atan2(direction->y, direction->x) * kRadToDeg - 90.0f;
  go.transform().SetEulerAngles({0, 0, angle});
  std::vector<engine::ParticleEmitter*> emitters;
  // The copy is still inactive at this point, so inactive children must be included or no emitter
  // would be found. Clearing removes particles left from the previous showing.
  go.GetComponentsInChildren(emitters, /*includeInactive=*/true);
  for (engine::ParticleEmitter* e : emitters) e->Clear();
  go.SetActive(true);
  // The timer holds a reference, not a pointer, because the copy can be destroyed with its level
  // before the time is up.
  engine::Ref<engine::GameObject> ref(&go);
  slot->expiry = engine::Tweens::DelayedCall(
                     gameObject().engine(), data.effectDuration,
                     [ref] {
                       if (engine::GameObject* g = ref.Get()) g->SetActive(false);
                     },
                     /*ignoreTimeScale=*/true)
                     .SetLink(go);
  return &go;
}

// Lists shown and waiting copies alike, leaving out destroyed ones; an unknown name gives an empty
// list.
std::vector<engine::GameObject*> EffectPool::Copies(std::string_view name) const {
  std::vector<engine::GameObject*> out;
  auto it = _poolDict.find(std::string(name));
  if (it == _poolDict.end()) return out;
  for (const Copy& c : it->second)
    if (engine::GameObject* go = c.object.Get()) out.push_back(go);
  return out;
}

}  // namespace game
