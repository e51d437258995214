#pragma once

#include "pelm/type_registry.h"

// Registers the store adapters of the 17 record kinds, the attached file, the
// rights record and the rights enumeration (20 in all), each once. The box
// files depend on their type ids.
void registerRecordAdapters(pelm::TypeRegistryImpl& registry);
