#pragma once
#include "platform/FileSystemCalls.h"

#include <QString>
#include <memory>
#include <string>

// What the disk tells of a result row's file for its icon: whether it is there, and the theme's
// names for the icons of its type.
struct FileTypeAnswer {
    bool found = false;
    QString iconName;
    QString genericIconName;
};

// The file's type by its name, and by its first bytes when the name leaves it open, asked through
// the file system given. Makes no icon, so it may run on any thread.
FileTypeAnswer probeFileType(const std::shared_ptr<platform::FileSystemCalls>& calls,
                             const std::string& path);
