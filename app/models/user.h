/*
 * Declares the staff member record, with six text fields, and its adapter type.
 */
#pragma once

#include "models/abstract/record.h"

// A member of staff.
class User : public Record<User, 14> {
 public:
  Text firstName, lastName, rank, personnelNumber, post, date;
};

class UserAdapter : public RecordAdapter<User> {};
