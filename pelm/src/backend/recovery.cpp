/*
 * Prints one fixed recovery notice, whatever the report holds.
 */
#include "pelm/recovery.h"

#include <iostream>

namespace pelm {

void printRecovery(const RecoveryReport& /*report*/) {
  std::cout << "Recovering corrupted box." << std::endl;
}

}  // namespace pelm
