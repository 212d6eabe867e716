#pragma once

#include <stdlib.h>

namespace tollory::testing {

// Sets an environment variable for the test, or takes it away for a null `value`.
inline void SetOrUnset(const char* variable, const char* value) {
  if (value == nullptr) {
    ::unsetenv(variable);
  } else {
    ::setenv(variable, value, 1);
  }
}

}  // namespace tollory::testing
