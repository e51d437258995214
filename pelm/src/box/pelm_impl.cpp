#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "backend/backend_manager.h"
#include "backend/storage_backend.h"
#include "box/box_base_impl.h"
#include "object/pelm_list_impl.h"
#include "pelm/builtin_adapters.h"
#include "pelm/error.h"
#include "pelm/file_system.h"
#include "pelm/pelm.h"

namespace pelm {

namespace {

// Box names are compared and stored in lower case (ASCII letters; other
// bytes of a UTF-8 name stay as they are).
std::string lowerCased(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
  });
  return lower;
}

}  // namespace

struct PelmImpl::State {
  State(std::shared_ptr<FileSystem> fs, RecoveryReporter reportRecovery)
      : fileSystem(fs ? std::move(fs) : makePosixFileSystem()),
        backendManager("/", fileSystem, std::move(reportRecovery)) {}

  std::shared_ptr<FileSystem> fileSystem;
  std::unordered_map<std::string, std::shared_ptr<BoxBaseImpl>> openBoxes;
  // Names whose opening is under way. Every opening finishes before the call
  // that started it returns, so only an opening started from inside another
  // (an adapter opening the same box while it loads) can meet one.
  std::unordered_set<std::string> openingBoxes;
  BackendManager backendManager;
  std::optional<std::string> homeDirectory;
};

PelmImpl::PelmImpl(std::shared_ptr<FileSystem> fileSystem, RecoveryReporter reportRecovery)
    : state_(std::make_unique<State>(std::move(fileSystem), std::move(reportRecovery))) {
  registerBuiltinAdapters(*this);
  // Lists resolve their boxes through the process-wide facade.
  setPelmListBoxResolver([](const std::string& name) -> std::shared_ptr<BoxBase> {
    return Pelm().getBoxWithoutCheckInternal(name);
  });
}

PelmImpl::~PelmImpl() {
  // Boxes refer back to the facade: none may outlive it open.
  auto open = state_->openBoxes;
  for (auto& [name, box] : open) {
    try {
      box->close();
    } catch (const std::exception&) {
      // Nothing can be reported from here; the lock ends with the handles.
    }
  }
}

void PelmImpl::init(std::optional<std::string> path) {
  state_->homeDirectory = std::move(path);
}

const std::optional<std::string>& PelmImpl::homeDirectory() const {
  return state_->homeDirectory;
}

bool PelmImpl::isBoxOpen(const std::string& name) const {
  return state_->openBoxes.count(lowerCased(name)) != 0;
}

void PelmImpl::unregisterBox(const std::string& name) {
  std::string lower = lowerCased(name);
  state_->openingBoxes.erase(lower);
  state_->openBoxes.erase(lower);
}

std::shared_ptr<BoxImpl> PelmImpl::getBoxWithoutCheckInternal(const std::string& name) const {
  auto it = state_->openBoxes.find(lowerCased(name));
  return it == state_->openBoxes.end() ? nullptr : it->second;
}

std::shared_ptr<BoxImpl> PelmImpl::getBoxInternal(const std::string& name,
                                                  std::type_index valueType) const {
  std::string lower = lowerCased(name);
  auto it = state_->openBoxes.find(lower);
  if (it == state_->openBoxes.end())
    throw PelmError("Box not found. Did you forget to call Pelm.openBox()?");
  if (it->second->valueType() != valueType)
    throw PelmError("The box \"" + lower + "\" is already open and of type Box<" +
                    it->second->valueTypeName() + ">.");
  return it->second;
}

std::shared_ptr<BoxImpl> PelmImpl::openBoxImpl(const std::string& name,
                                               std::shared_ptr<PelmCipher> cipher,
                                               std::type_index valueType,
                                               std::string valueTypeName) {
  std::string lower = lowerCased(name);
  if (isBoxOpen(lower))
    return getBoxInternal(lower, valueType);
  if (state_->openingBoxes.count(lower))
    throw PelmError("The box \"" + lower + "\" is still being opened.");
  if (!cipher)
    throw std::invalid_argument("A box needs a cipher.");

  state_->openingBoxes.insert(lower);
  try {
    auto backend = state_->backendManager.open(lower, state_->homeDirectory, std::move(cipher));
    BoxBaseImpl::Options options;
    options.name = lower;
    options.valueType = valueType;
    options.valueTypeName = std::move(valueTypeName);
    auto box = BoxBaseImpl::create(*this, std::move(options), std::move(backend));
    try {
      box->initialize();
    } catch (...) {
      // Nothing of a half-opened box stays: its lock and handles go.
      box->abandon();
      throw;
    }
    state_->openBoxes[lower] = box;
    state_->openingBoxes.erase(lower);
    return box;
  } catch (...) {
    state_->openingBoxes.erase(lower);
    throw;
  }
}

PelmImpl& Pelm() {
  static PelmImpl instance;
  return instance;
}

}  // namespace pelm
