/*
 * Lists the data names of the level components and of their fields, so a string changed here
 * changes what data files must spell. LevelRoot is registered by name with no field list here.
 */
#include "engine/level/LevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/level/LevelObject.h"
#include "engine/level/LevelRoot.h"

namespace engine {

void LevelObject::Fields(FieldVisitor& f) {
  f("tiledId", tiledId);
  f("className", className);
}

void LevelInfo::Fields(FieldVisitor& f) {
  f("levelFile", levelFile);
  f("themeFolder", themeFolder);
  f("theme", theme);
  f("levelMap", levelMap);
  f("worldMin", worldMin);
  f("worldMax", worldMax);
}

void RegisterLevelTypes(TypeRegistry& registry) {
  registry.add<LevelObject>("LevelObject");
  registry.add<LevelInfo>("LevelInfo");
  registry.add<LevelRoot>("LevelRoot");
}

}  // namespace engine
