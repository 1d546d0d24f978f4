#pragma once
#include "bench/CorpusSink.h"

#include <string>
#include <vector>

namespace bench {

// Writes the corpus as real folders and files under a root folder.
class DiskSink : public CorpusSink {
public:
    explicit DiskSink(std::string root);

    bool folder(const std::string& path) override;
    bool file(const std::string& folder, const std::string& name, const ContentPlan& content,
              bool hidden) override;

private:
    void fill(const ContentPlan& content);

    std::string root_;
    std::vector<char> bytes_;
};

} // namespace bench
