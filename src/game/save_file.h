// "Savedata.dat": the progress record, read once at start-up and written whole after each clear.
#pragma once

#include "game/save_data.h"

constexpr const char* kSaveFilePath = "Savedata.dat";

// Fills the record from the file. A missing or unreadable file leaves it all zero; a short file
// fills it from the start and leaves the rest zero; bytes past the 124th are ignored.
void ReadSaveFile(SaveData& data, const char* path = kSaveFilePath);

// Replaces the file with the record, so that it always holds either the old record or the new
// one, whatever happens during the write. Returns false when the file cannot be written at all
// (a read-only file or directory); the file is then left as it was.
bool WriteSaveFile(const SaveData& data, const char* path = kSaveFilePath);
