#pragma once

#include "profiles/ProfileRecord.h"

#include <ostream>
#include <string>

// "name: value" lines for every field, names as in the records.
void PrintButtonRecord(std::ostream& out, const std::string& prefix, const ButtonRecord& button);
void PrintProfileRecord(std::ostream& out, const ProfileRecord& profile);
