/*
 * Gives access to one replaceable file system: Current returns the installed one, or a POSIX
 * default while none is set. Install takes no ownership.
 */
#include "engine/FileSystem.h"

#include "engine/platform/PosixFileSystem.h"

namespace eng {

namespace {
FileSystem*& Installed() {
  static FileSystem* installed = nullptr;
  return installed;
}
}  // namespace

FileSystem& FileSystem::Current() {
  static PosixFileSystem posix;
  FileSystem* installed = Installed();
  return installed ? *installed : posix;
}

void FileSystem::Install(FileSystem* fileSystem) {
  Installed() = fileSystem;
}

}  // namespace eng
