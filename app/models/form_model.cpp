/*
 * Declares FormModel's name, content and usage fields for the record codec.
 */
#include "models/form_model.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(FormModel, name, content, usage);
