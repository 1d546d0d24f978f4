/*
 * Hands new rows to the view only when the pacer says they are due, and times each publish, layout
 * and repaint so that the pacer learns what showing costs.
 */
#include "window/RowPublisher.h"

#include "results/ResultsModel.h"

#include <QTreeView>

RowPublisher::RowPublisher(results::ResultsModel& model, QTreeView& view) : model_(model), view_(view) {
    clock_.start();
}

bool RowPublisher::showRows(bool all) {
    if (model_.rowCount() == model_.count()) return true;
    const qint64 start = clock_.nsecsElapsed();
    if (!all && !pacer_.due(model_.rowCount(), start)) return false;
    model_.publish();
    view_.doItemsLayout();
    view_.viewport()->repaint();
    pacer_.shown(start, clock_.nsecsElapsed());
    return true;
}
