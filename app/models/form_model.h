#pragma once

#include "models/abstract/record.h"

// A form and what it is used for.
class FormModel : public Record<FormModel, 8> {
 public:
  Text name, content, usage;
};

class FormModelAdapter : public RecordAdapter<FormModel> {};
