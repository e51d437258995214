/*
 * Keeps the registry's checks and its lazy building over a map from type to an entry, which holds
 * a factory, an object, or both once a lazy one is built.
 */
#include "platform/service_locator.h"

#include <utility>

#include "pelm/value.h"

namespace {

std::logic_error registrationError(const std::type_info& type, const char* what) {
  return std::logic_error("Type " + pelm::demangledTypeName(type) + what);
}

}  // namespace

ServiceLocator& ServiceLocator::instance() {
  static ServiceLocator locator;
  return locator;
}

void ServiceLocator::add(const std::type_info& type, Entry entry) {
  if (entries_.count(type) != 0)
    throw registrationError(type, " is already registered.");
  entries_.emplace(type, std::move(entry));
}

void ServiceLocator::remove(const std::type_info& type) {
  if (entries_.erase(type) == 0)
    throw registrationError(type, " is not registered.");
}

std::shared_ptr<void> ServiceLocator::lookup(const std::type_info& type) {
  auto it = entries_.find(type);
  if (it == entries_.end())
    throw registrationError(type, " is not registered.");
  if (it->second.object)
    return it->second.object;
  // The factory may look other services up, or even unregister this one.
  std::shared_ptr<void> built = it->second.factory();
  // The map may change during the factory call, so the entry is found again. If an object was set
  // meanwhile, that one is kept and the newly built one is dropped.
  it = entries_.find(type);
  if (it == entries_.end())
    throw registrationError(type, " was unregistered while it was being built.");
  if (!it->second.object)
    it->second.object = std::move(built);
  return it->second.object;
}
