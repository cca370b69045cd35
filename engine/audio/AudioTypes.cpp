/*
 * Adds AudioSource to a type registry under its class name.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& r) { r.add<AudioSource>("AudioSource"); }

}  // namespace engine
