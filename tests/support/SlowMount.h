#pragma once
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <chrono>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A real FUSE tree served by slowfs.py (reads that are slow or never answer) and mounted on a folder
// of a test's own; the test program defines ZEMBREL_SLOWFS, the script's path.
class SlowMount {
public:
    // Mounts on `folder`; an empty text when mounted, else why not (FUSE, fusermount3 or the Python
    // binding missing, or the mount did not come up).
    std::string start(const std::string& folder, const QStringList& arguments) {
        if (access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse";
        if (QStandardPaths::findExecutable("fusermount3").isEmpty()) return "no fusermount3";
        if (QProcess::execute(kPython, {"-c", "import fusepy"}) != 0) return "no python3-fusepy";
        folder_ = folder;
        server_.start(kPython, QStringList{ZEMBREL_SLOWFS, QString::fromStdString(folder)} + arguments);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!mounted() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return mounted() ? std::string() : "the FUSE mount did not come up";
    }
    // Ending the server first aborts the connection, so a call still held returns.
    void stop() {
        if (folder_.empty()) return;
        server_.kill();
        server_.waitForFinished(5000);
        QProcess::execute("fusermount3", {"-u", "-z", QString::fromStdString(folder_)});
        folder_.clear();
    }
    ~SlowMount() { stop(); }

private:
    static constexpr const char* kPython = "/usr/bin/python3";

    bool mounted() const {
        struct stat inside {
        }, outside{};
        const std::string parent = folder_ + "/..";
        return stat(folder_.c_str(), &inside) == 0 && stat(parent.c_str(), &outside) == 0 &&
               inside.st_dev != outside.st_dev;
    }

    QProcess server_;
    std::string folder_;
};
