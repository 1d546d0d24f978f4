#pragma once
#include "platform/MountPoints.h"
#include "results/ResultsModel.h"
#include "window/FileTypeProbe.h"

#include <QFileIconProvider>
#include <QIcon>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The small icon of a result row's file, from the desktop's icon theme. The look at the file runs on
// a worker thread, so a slow or stuck disk never holds the window; the icon itself is made on the
// window's thread, the only one the theme may be used from.
class FileIconSource {
public:
    using Answer = results::ResultsModel::IconAnswer;
    // The disk a path lies on; looks never answered are counted disk by disk.
    using DiskOf = std::function<std::string(std::string_view path)>;

    explicit FileIconSource(DiskOf diskOf = platform::mountPointOf,
                            std::chrono::milliseconds givenUpAfter = std::chrono::seconds(2));
    ~FileIconSource();
    FileIconSource(const FileIconSource&) = delete;
    FileIconSource& operator=(const FileIconSource&) = delete;

    // The icon at once when files of the path's suffix already have one; else nothing, and `later`
    // gets it on this thread once the disk has answered: a null icon when the file cannot be found,
    // an answer never kept for its type.
    std::optional<QIcon> icon(const std::string& path, Answer later);

private:
    using Clock = std::chrono::steady_clock;
    struct BytesHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
    };
    struct Waiter {
        std::string path;
        Answer later;
    };
    // One look at the disk and the rows waiting for it; rows of one folder and suffix share it.
    struct Lookup {
        std::string key;
        std::string disk;
        std::deque<Waiter> waiters;
    };
    struct Mailbox;

    void ask(std::uint64_t lookup);
    void send(std::uint64_t lookup);
    void sendQueued();
    int freshInFlight();
    void answered(std::uint64_t lookup, const FileTypeAnswer& type);
    void takeQueuedOfKind(std::string_view suffix, std::deque<Waiter>& waiters);
    QIcon iconOf(const FileTypeAnswer& type) const;

    QFileIconProvider provider_;
    // Files of one suffix share their icon, so a long list asks the disk and the theme once per
    // kind; the key is the suffix's own bytes, so a row of a known kind costs no conversion.
    std::unordered_map<std::string, QIcon, BytesHash, std::equal_to<>> bySuffix_;
    std::unordered_map<std::uint64_t, Lookup> lookups_;
    std::unordered_map<std::string, std::uint64_t> byKey_;
    std::uint64_t lastLookup_ = 0;
    // Lookups waiting for a free place among those in flight.
    std::deque<std::uint64_t> queued_;
    // Lookups in flight and when they were sent, oldest first; one unanswered for long is left out.
    std::deque<std::pair<std::uint64_t, Clock::time_point>> inFlight_;
    // Looks sent and not answered yet, by disk: a dead disk stops its own looks, not the others'.
    std::unordered_map<std::string, int> unanswered_;
    DiskOf diskOf_;
    std::chrono::milliseconds givenUpAfter_;
    QTimer retry_;
    QObject receiver_;
    std::shared_ptr<Mailbox> mailbox_;
};
