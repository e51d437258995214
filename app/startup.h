#pragma once

#include "pelm/pelm.h"
#include "platform/service_locator.h"

// Points the store at the "databases" folder beside the executable and
// registers the 20 record adapters with their type ids. Opens nothing.
// Raises the store's error when an adapter is refused.
void initPelmDatabase(pelm::PelmImpl& store = pelm::Pelm());

// Registers the 18 databases and the key storage as lazy singletons; none of
// them is built before its first lookup.
void setupSingletons(ServiceLocator& locator = ServiceLocator::instance());
