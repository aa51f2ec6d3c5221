#pragma once
// What the shell's ">" would refuse before a file is written: a target the
// user may not write, and, in a shared folder (world-writable and sticky,
// as /tmp), a symbolic link or named pipe that another user put there. Such
// a link could point at any file of the user running the export, and such a
// pipe would hand the export to its owner; the kernel refuses both to the
// shell when protected_symlinks and protected_fifos are on, and an export
// must not depend on that setting.

#include <string>

namespace lumar {

// Throws EFCreateError 'Cannot create file "<name>". <reason>' when the
// file `name` must not be written by this process; a name that does not
// exist yet passes.
void CheckOutputTarget(const std::string& name);

}  // namespace lumar
