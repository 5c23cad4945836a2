// The progress record, byte for byte as it is stored in "Savedata.dat".
#pragma once

#include <cstdint>

constexpr int32_t kBestStepSlots = 30;

// bestSteps is indexed by the stage number itself, so slot 0 and slots 21..29 are spare: they are
// never read or changed, only carried back to the file as they came.
struct SaveData {
  int32_t clearedStage;
  int32_t bestSteps[kBestStepSlots];
};

constexpr int32_t kSaveFileBytes = 124;
static_assert(sizeof(SaveData) == kSaveFileBytes, "the record is the file");
