#pragma once
#include "results/PublishPacer.h"

#include <QElapsedTimer>

class QTreeView;

namespace results {
class ResultsModel;
}

// Shows the list view the rows a running pass has added, at the pace PublishPacer sets, and lays
// out and paints the view at once so that the cost of showing is measured where it is paid.
class RowPublisher {
public:
    RowPublisher(results::ResultsModel& model, QTreeView& view);

    // Shows the new rows when they are due, or all of them now; true when the view shows every row.
    bool showRows(bool all);

private:
    results::ResultsModel& model_;
    QTreeView& view_;
    results::PublishPacer pacer_;
    QElapsedTimer clock_;
};
