#pragma once
// `squad saves`: inspects and edits a player's save store for developers and support.
//
//   squad saves [--data-dir D]                       every stored bucket, decoded, as JSON
//   squad saves [--data-dir D] --raw                 the stored entries as they are
//   squad saves [--data-dir D] --get KEY[:SUBKEY]    one value
//   squad saves [--data-dir D] --set KEY[:SUBKEY] VALUE
//
// Showing opens the database read-only and changes nothing on disk (a read-only folder works);
// a damaged database is reported, not repaired. --set writes one value as the key's registered
// type through the store, as the game would (a list that did not decode is kept aside first),
// and saves; a value of the wrong type, an unregistered key or a bucket that did not load is
// refused and nothing is written. Exit status: 0 done, 1 failed (no data, cannot open, damaged,
// not set), 2 refused or bad arguments.

#include "framework/core/SaveData/SaveDataManager.h"

#include <ostream>

namespace Squad
{

// argv holds the arguments after "saves". projectBuckets adds the project's buckets, as at
// start-up (null for the core's buckets only).
int RunSavesTool(int argc, char** argv, std::ostream& out, std::ostream& err,
                 MWCore::SaveData::SaveDataManager::IDelegate* projectBuckets);

} // namespace Squad
