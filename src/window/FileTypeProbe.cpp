#include "window/FileTypeProbe.h"

#include "platform/NativePath.h"

#include <QIODevice>
#include <QMimeDatabase>

namespace {

// A regular file of an open folder, read through the file system in use; opened only when the type
// database asks for its bytes.
class FileBytes : public QIODevice {
public:
    FileBytes(std::shared_ptr<platform::FileSystemCalls> calls, int folder, std::string name, qint64 length)
        : calls_(std::move(calls)), folder_(folder), name_(std::move(name)), length_(length) {}

    bool open(OpenMode mode) override {
        file_ = platform::Descriptor(calls_, calls_->openFile(folder_, name_));
        offset_ = 0;
        return file_.isOpen() && QIODevice::open(mode | QIODevice::Unbuffered);
    }
    void close() override {
        QIODevice::close();
        file_.reset();
    }
    bool seek(qint64 position) override {
        if (!QIODevice::seek(position)) return false;
        offset_ = position;
        return true;
    }
    qint64 size() const override { return length_; }

protected:
    qint64 readData(char* data, qint64 most) override {
        const std::size_t got = calls_->readAt(file_.fd(), offset_, data, static_cast<std::size_t>(most));
        offset_ += static_cast<qint64>(got);
        return static_cast<qint64>(got);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<platform::FileSystemCalls> calls_;
    int folder_;
    std::string name_;
    qint64 length_;
    platform::Descriptor file_;
    qint64 offset_ = 0;
};

} // namespace

FileTypeAnswer probeFileType(const std::shared_ptr<platform::FileSystemCalls>& calls,
                             const std::string& path) {
    const platform::Descriptor folder(calls, calls->openRoot(std::string(platform::folderOf(path))));
    if (!folder.isOpen()) return {};
    const std::string name(platform::nameOf(path));
    const std::optional<platform::FileFacts> facts = calls->factsAt(folder.fd(), name);
    if (!facts) return {};
    FileBytes bytes(calls, folder.fd(), name, facts->size);
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(platform::displayPath(name), &bytes);
    return FileTypeAnswer{true, type.iconName(), type.genericIconName()};
}
