#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

/// Mounts an empty file system in memory at the folder, which from then on this process alone sees. Only a privileged
/// process may.
/// @param options such as "size=4m".
inline bool MountPrivately(const std::string& folder, const char* options = nullptr)
{
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("none", folder.c_str(), "tmpfs", 0, options) == 0;
}

/// Whether this process may mount a file system of its own at the folder, as found out by mounting it in another
/// process.
inline bool MayMountPrivately(const std::string& folder)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(MountPrivately(folder) ? EXIT_SUCCESS : EXIT_FAILURE);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}
