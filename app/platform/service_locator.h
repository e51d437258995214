#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

// The process-wide registry of shared services, keyed by type. A lazy
// singleton is built by its factory on the first lookup and kept; a plain
// singleton is handed in ready-made. Registering a type twice, or looking up
// a type that is not registered, is a programming error (std::logic_error).
class ServiceLocator {
 public:
  static ServiceLocator& instance();

  template <class T>
  void registerLazySingleton(std::function<std::shared_ptr<T>()> factory) {
    add(typeid(T),
        Entry{[f = std::move(factory)]() -> std::shared_ptr<void> { return f(); }, nullptr});
  }

  template <class T>
  void registerSingleton(std::shared_ptr<T> object) {
    add(typeid(T), Entry{nullptr, std::move(object)});
  }

  template <class T>
  bool isRegistered() const {
    return entries_.count(typeid(T)) != 0;
  }

  // True once the object exists: always for a plain singleton, after the
  // first lookup for a lazy one.
  template <class T>
  bool isBuilt() const {
    auto it = entries_.find(typeid(T));
    return it != entries_.end() && it->second.object != nullptr;
  }

  // Drops the registration and the locator's reference to the object.
  template <class T>
  void unregister() {
    remove(typeid(T));
  }

  template <class T>
  std::shared_ptr<T> get() {
    return std::static_pointer_cast<T>(lookup(typeid(T)));
  }

  // Drops every registration (a fresh start between tests).
  void reset() { entries_.clear(); }

 private:
  struct Entry {
    std::function<std::shared_ptr<void>()> factory;
    std::shared_ptr<void> object;
  };

  void add(const std::type_info& type, Entry entry);
  void remove(const std::type_info& type);
  std::shared_ptr<void> lookup(const std::type_info& type);

  std::unordered_map<std::type_index, Entry> entries_;
};
