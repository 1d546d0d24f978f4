#pragma once
#include <cstdint>

namespace compare {

// What the comparison pass shows while it runs: the progress bar and the row count of the status bar.
class PassView {
public:
    virtual ~PassView() = default;
    virtual void setProgress(float percent) = 0;
    virtual void setListCount(std::int64_t rows) = 0;
};

} // namespace compare
