#pragma once
#include <string>

// A chain of nested folders whose path passes the system's 4096-byte limit, built and removed
// through relative calls; `file` is made at its bottom.
class DeepChain {
public:
    DeepChain(std::string root, int depth, const std::string& file, const std::string& bytes = "x");
    ~DeepChain();
    // The chain's folders below the root, ending in a separator.
    const std::string& below() const { return below_; }

private:
    std::string root_;
    std::string part_;
    int depth_;
    std::string file_;
    std::string below_;
};
