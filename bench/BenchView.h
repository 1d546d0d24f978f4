#pragma once
#include "compare/PassView.h"

namespace bench {

// Nobody watches a headless pass: the progress and the row count are kept, not shown.
class BenchView : public compare::PassView {
public:
    void setProgress(float percent) override { progress = percent; }
    void setListCount(std::int64_t rows) override { listCount = rows; }

    float progress = 0;
    std::int64_t listCount = 0;
};

} // namespace bench
