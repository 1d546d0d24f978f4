#include "window/FileIconSource.h"

#include "platform/NativePath.h"
#include "platform/WorkerPool.h"

#include <algorithm>
#include <mutex>

namespace {

// Looks at the disk at once for this many files; the rest wait their turn.
constexpr int kMostInFlight = 4;
// Looks never answered on one disk stop new ones there past this many, so a dead disk keeps few
// workers. A look unanswered for `givenUpAfter` no longer holds a place: the disk may never answer it.
constexpr int kMostUnanswered = 12;
constexpr int kRetryMs = 250;

// The bytes after the name's last dot; none without a dot.
std::string_view suffixBytes(std::string_view path) {
    const std::string_view name = platform::nameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

} // namespace

// Where workers leave their answers; it outlives the icon source for a worker that answers late.
struct FileIconSource::Mailbox {
    std::mutex mutex;
    QObject* receiver = nullptr;
    FileIconSource* source = nullptr;

    void deliver(std::uint64_t lookup, FileTypeAnswer type) {
        const std::lock_guard lock(mutex);
        if (!receiver) return;
        QMetaObject::invokeMethod(
            receiver, [source = source, lookup, type = std::move(type)] { source->answered(lookup, type); },
            Qt::QueuedConnection);
    }
};

FileIconSource::FileIconSource(DiskOf diskOf, std::chrono::milliseconds givenUpAfter)
    : diskOf_(std::move(diskOf)), givenUpAfter_(givenUpAfter), mailbox_(std::make_shared<Mailbox>()) {
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    QObject::connect(&retry_, &QTimer::timeout, &receiver_, [this] { sendQueued(); });
    mailbox_->receiver = &receiver_;
    mailbox_->source = this;
}

// Answers already posted go with the receiver; later ones find the mailbox empty.
FileIconSource::~FileIconSource() {
    const std::lock_guard lock(mailbox_->mutex);
    mailbox_->receiver = nullptr;
    mailbox_->source = nullptr;
}

std::optional<QIcon> FileIconSource::icon(const std::string& path, Answer later) {
    const std::string_view suffix = suffixBytes(path);
    if (!suffix.empty()) {
        const auto known = bySuffix_.find(suffix);
        if (known != bySuffix_.end()) return known->second;
    }
    std::string key;
    if (!suffix.empty()) {
        key.assign(suffix).push_back('\0');
        key.append(platform::folderOf(path));
        const auto asked = byKey_.find(key);
        if (asked != byKey_.end()) {
            lookups_[asked->second].waiters.push_back(Waiter{path, std::move(later)});
            return std::nullopt;
        }
    }
    const std::uint64_t lookup = ++lastLookup_;
    if (!key.empty()) byKey_.emplace(key, lookup);
    lookups_.emplace(
        lookup, Lookup{std::move(key), diskOf_(platform::folderOf(path)), {Waiter{path, std::move(later)}}});
    ask(lookup);
    return std::nullopt;
}

void FileIconSource::ask(std::uint64_t lookup) {
    queued_.push_back(lookup);
    sendQueued();
}

// Looks go in the order asked, skipping those of a disk that has left too many unanswered.
void FileIconSource::sendQueued() {
    bool waitsForAPlace = false;
    for (auto next = queued_.begin(); next != queued_.end();) {
        if (unanswered_[lookups_[*next].disk] >= kMostUnanswered) {
            ++next;
        } else if (freshInFlight() < kMostInFlight) {
            send(*next);
            next = queued_.erase(next);
        } else {
            waitsForAPlace = true;
            break;
        }
    }
    if (waitsForAPlace) retry_.start();
}

int FileIconSource::freshInFlight() {
    const Clock::time_point givenUp = Clock::now() - givenUpAfter_;
    while (!inFlight_.empty() && inFlight_.front().second < givenUp)
        inFlight_.pop_front();
    return static_cast<int>(inFlight_.size());
}

// The worker owns what it works on: an abandoned one never reaches this object.
void FileIconSource::send(std::uint64_t lookup) {
    inFlight_.emplace_back(lookup, Clock::now());
    ++unanswered_[lookups_[lookup].disk];
    platform::WorkerPool::shared().run([mailbox = mailbox_, calls = platform::fileSystem(),
                                        path = lookups_[lookup].waiters.front().path,
                                        lookup] { mailbox->deliver(lookup, probeFileType(calls, path)); });
}

// The first waiter's file was looked at; the others share its icon unless it had none, in which case
// the next one's file is looked at in turn.
void FileIconSource::answered(std::uint64_t lookup, const FileTypeAnswer& type) {
    std::erase_if(inFlight_, [lookup](const auto& sent) { return sent.first == lookup; });
    const auto found = lookups_.find(lookup);
    if (found == lookups_.end()) return;
    --unanswered_[found->second.disk];
    const QIcon icon = iconOf(type);
    Lookup& asked = found->second;
    const Waiter first = std::move(asked.waiters.front());
    asked.waiters.pop_front();
    std::deque<Waiter> sharing;
    if (icon.isNull() && !asked.waiters.empty()) {
        queued_.push_back(lookup);
    } else {
        sharing = std::move(asked.waiters);
        if (!asked.key.empty()) byKey_.erase(asked.key);
        lookups_.erase(found);
        const std::string_view suffix = suffixBytes(first.path);
        if (!suffix.empty() && !icon.isNull() && bySuffix_.emplace(suffix, icon).second)
            takeQueuedOfKind(suffix, sharing);
    }
    sendQueued();
    first.later(icon);
    for (const Waiter& waiter : sharing)
        waiter.later(icon);
}

// Looks still waiting their turn for files of a kind whose icon is now known need not be made.
void FileIconSource::takeQueuedOfKind(std::string_view suffix, std::deque<Waiter>& waiters) {
    std::erase_if(queued_, [&](std::uint64_t lookup) {
        const auto found = lookups_.find(lookup);
        Lookup& queued = found->second;
        if (queued.key.empty() || suffixBytes(queued.waiters.front().path) != suffix) return false;
        std::move(queued.waiters.begin(), queued.waiters.end(), std::back_inserter(waiters));
        byKey_.erase(queued.key);
        lookups_.erase(found);
        return true;
    });
}

// The theme's icon of the file's type, so documents, pictures and programs tell apart; else the
// plain file icon.
QIcon FileIconSource::iconOf(const FileTypeAnswer& type) const {
    if (!type.found) return {};
    QIcon icon = QIcon::fromTheme(type.iconName);
    if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName);
    if (icon.isNull()) icon = provider_.icon(QAbstractFileIconProvider::File);
    return icon;
}
