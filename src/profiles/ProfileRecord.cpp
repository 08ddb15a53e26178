#include "profiles/ProfileRecord.h"

#include <type_traits>

// The records are copied as raw bytes to files and reports.
static_assert(std::is_trivially_copyable_v<ProfileRecord>);
static_assert(std::is_standard_layout_v<ProfileRecord>);
