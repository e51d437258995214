#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "pelm/box.h"
#include "pelm/cipher.h"
#include "pelm/recovery.h"
#include "pelm/type_registry.h"

namespace pelm {

class FileSystem;

// The store facade: the home folder of the box files, the adapter table and
// the open boxes by lower-cased name. Every call is synchronous.
class PelmImpl : public TypeRegistryImpl {
 public:
  // The file system defaults to the real one; tests hand in one that fails.
  // What recovery drops when a box opens goes to reportRecovery, which by
  // default prints "Recovering corrupted box.".
  explicit PelmImpl(std::shared_ptr<FileSystem> fileSystem = nullptr,
                    RecoveryReporter reportRecovery = printRecovery);
  ~PelmImpl() override;

  void init(std::optional<std::string> path);
  const std::optional<std::string>& homeDirectory() const;

  // Opens the box (or returns the open one, whatever cipher is given).
  template <class E>
  Box<E> openBox(const std::string& name, std::shared_ptr<PelmCipher> cipher) {
    return Box<E>(openBoxImpl(name, std::move(cipher), typeid(E), typeNameOf<E>()));
  }
  // "Box not found. Did you forget to call Pelm.openBox()?" when not open;
  // "The box "<name>" is already open and of type Box<T>." for another type.
  template <class E>
  Box<E> box(const std::string& name) {
    return Box<E>(getBoxInternal(name, typeid(E)));
  }
  bool isBoxOpen(const std::string& name) const;
  void unregisterBox(const std::string& name);
  std::shared_ptr<BoxImpl> getBoxWithoutCheckInternal(const std::string& name) const;

  std::shared_ptr<BoxImpl> openBoxImpl(const std::string& name, std::shared_ptr<PelmCipher> cipher,
                                       std::type_index valueType, std::string valueTypeName);
  std::shared_ptr<BoxImpl> getBoxInternal(const std::string& name, std::type_index valueType) const;

 private:
  template <class E>
  static std::string typeNameOf();

  struct State;
  std::unique_ptr<State> state_;
};

// The process-wide facade, made on first use.
PelmImpl& Pelm();

template <class E>
std::string PelmImpl::typeNameOf() {
  return demangledTypeName(typeid(E));
}

}  // namespace pelm
