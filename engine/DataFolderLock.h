#pragma once
// One game per data folder: an advisory lock (flock) on FILE_NAME in the folder, held for the
// life of the object. Two processes on one folder would interleave their saves and one would read
// the other's record as its own. The kernel drops the lock when the process ends in any way, so a
// lock left behind by a killed process never blocks the next start. The file holds the holder's
// process id, for the message only.
#include <string>

#include "engine/FileDescriptor.h"

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "tenfold.lock";

    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False with a one-line reason when another process holds the folder or the lock file cannot
    // be opened. The folder must exist. True without holding anything for a folder that cannot be
    // written and has no lock file.
    bool Acquire(const std::string& folder, std::string& why);

private:
    // Closing the last descriptor releases the lock; -1 while nothing is held.
    FileDescriptor _file{-1};
};

}  // namespace engine
