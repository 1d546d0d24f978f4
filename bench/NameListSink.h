#pragma once
#include "bench/CorpusSink.h"

#include <cstdio>

namespace bench {

// Prints the name of every collectable file, one a line, and makes nothing.
class NameListSink : public CorpusSink {
public:
    explicit NameListSink(std::FILE* out) : out_(out) {}

    bool folder(const std::string&) override { return true; }
    bool file(const std::string&, const std::string& name, const ContentPlan&, bool hidden) override {
        if (hidden) return true;
        std::fwrite(name.data(), 1, name.size(), out_);
        return std::fputc('\n', out_) != EOF;
    }

private:
    std::FILE* out_;
};

} // namespace bench
