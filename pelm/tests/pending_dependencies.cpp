// Stand-in until the stored-object list lands on this branch.
#include "pelm/pelm_list.h"

namespace pelm {

namespace {
class SimplePelmList : public PelmList {
 public:
  SimplePelmList(std::string boxName, std::vector<Key> keys)
      : boxName_(std::move(boxName)), keys_(std::move(keys)) {}
  const std::string& boxName() const override { return boxName_; }
  std::vector<Key> keys() const override { return keys_; }

 private:
  std::string boxName_;
  std::vector<Key> keys_;
};
}  // namespace

PelmListPtr makePelmList(std::string boxName, std::vector<Key> keys) {
  return std::make_shared<SimplePelmList>(std::move(boxName), std::move(keys));
}

}  // namespace pelm
