#pragma once
#include "search/SearchHost.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

// A scripted window for the engine: counts yields, records sleeps instead of sleeping, and runs a
// callback at each yield so a test can pause, resume or cancel at a chosen moment.
class FakeHost : public search::SearchHost {
public:
    int cpu = 100;
    int yields = 0;
    int sampleYields = 0;
    std::vector<int> sleeps;
    std::vector<std::string> drives;
    std::vector<QString> messages;
    // Called at every yield (processEvents and each round of the pause wait), with the yield count.
    std::function<void(int)> onYield;

    void processEvents() override {
        ++yields;
        if (onYield) onYield(yields);
    }
    void sampleYield() override { ++sampleYields; }
    void sleepMs(int milliseconds) override { sleeps.push_back(milliseconds); }
    int cpuUsage() const override { return cpu; }
    std::vector<std::string> driveList() override { return drives; }
    void showFormatMessage(const QString& title, const QString& text) override {
        messages.push_back(title + QStringLiteral("|") + text);
    }
};
