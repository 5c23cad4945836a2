// The any-key rule, in DirectInput key numbers.
#include "platform/any_key.h"

namespace {

constexpr int32_t kModeKeys[] = {58, 112, 148};

}  // namespace

bool CountsAsAnyKey(int32_t directInputKey) {
  for (const int32_t mode : kModeKeys) {
    if (directInputKey == mode) {
      return false;
    }
  }
  return true;
}
