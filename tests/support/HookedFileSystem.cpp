/*
 * Passes every file-system call on to the real FileSystemCalls, after first handing the test's
 * `before` hook the call's kind and what it names, on the calling thread. This lets a test hold,
 * slow or change the tree at that exact call. Calls that take only a descriptor are named by the
 * path that descriptor resolves to.
 */
#include "support/HookedFileSystem.h"

#include <climits>
#include <unistd.h>

// readlink does not end its result with a zero, so the returned length builds the string. The
// buffer keeps one byte spare, and a failed or empty read gives an empty string.
std::string descriptorPath(int fd) {
    char target[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t got = readlink(link.c_str(), target, sizeof(target) - 1);
    return got > 0 ? std::string(target, static_cast<std::size_t>(got)) : std::string();
}

int HookedFileSystem::openRoot(const std::string& path) {
    hook(Call::OpenRoot, path);
    return FileSystemCalls::openRoot(path);
}

int HookedFileSystem::openBeneath(int parent, std::string_view below) {
    hook(Call::OpenBeneath, std::string(below));
    return FileSystemCalls::openBeneath(parent, below);
}

std::vector<platform::ListedEntry> HookedFileSystem::list(int folder) {
    hook(Call::List, descriptorPath(folder));
    return FileSystemCalls::list(folder);
}

int HookedFileSystem::openFile(int folder, const std::string& name, platform::FileFacts& facts) {
    hook(Call::OpenFile, name);
    return FileSystemCalls::openFile(folder, name, facts);
}

std::optional<platform::FileFacts> HookedFileSystem::factsAt(int folder, const std::string& name) {
    hook(Call::FactsAt, name);
    return FileSystemCalls::factsAt(folder, name);
}

void HookedFileSystem::willRead(int file, std::int64_t offset, std::size_t count) {
    hook(Call::WillRead, descriptorPath(file));
    FileSystemCalls::willRead(file, offset, count);
}

std::size_t HookedFileSystem::readAt(int file, std::int64_t offset, char* buffer, std::size_t count) {
    hook(Call::Read, descriptorPath(file));
    return FileSystemCalls::readAt(file, offset, buffer, count);
}

bool HookedFileSystem::removeAt(int folder, const std::string& name) {
    hook(Call::Remove, name);
    return FileSystemCalls::removeAt(folder, name);
}
