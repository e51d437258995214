#pragma once

#include "models/abstract/record.h"
#include "models/custom_file.h"

// A circular letter, with its attached document.
class Circular : public Record<Circular, 3> {
 public:
  Text name;
  Integer number;
  Text issuanceAuthority, date;
  std::shared_ptr<CustomFile> file;
};

class CircularAdapter : public RecordAdapter<Circular> {};
