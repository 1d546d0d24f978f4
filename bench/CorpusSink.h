#pragma once
#include "bench/ContentPlan.h"

#include <string>

namespace bench {

// Where the corpus goes: a real folder tree, or a list of names.
class CorpusSink {
public:
    virtual ~CorpusSink() = default;

    // A folder relative to the corpus root, ending in "/" (the root itself is ""); false on failure.
    virtual bool folder(const std::string& path) = 0;
    // A file of a folder given before; hidden files and files in hidden folders are never collected.
    virtual bool file(const std::string& folder, const std::string& name, const ContentPlan& content,
                      bool hidden) = 0;
};

} // namespace bench
