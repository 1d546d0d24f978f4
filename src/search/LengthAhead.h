#pragma once
#include "platform/EventWait.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace search {

class FileTable;

// The current lengths of a table's files, as a comparison pass reads them: on worker threads, in
// runs of files a call, asked ahead of need, while the window's thread takes the answers and handles
// its events whenever one it needs is not there yet. An answer belongs to the round it was asked in:
// once forgotten, the file is read anew. What is in flight when this goes is abandoned.
class LengthAhead {
public:
    enum Length : std::uint8_t { Unknown, Missing, Empty, NonEmpty, Asked };
    // A length known from memory, asked on the window's thread instead of read from the file system.
    using FromMemory = std::function<std::optional<std::int64_t>(std::int64_t file)>;

    LengthAhead(const FileTable& table, platform::WaitTurns turns, FromMemory fromMemory = {});
    ~LengthAhead();
    LengthAhead(const LengthAhead&) = delete;
    LengthAhead& operator=(const LengthAhead&) = delete;

    // The length read this round: Asked while a reader has it, Unknown before it is asked.
    Length known(std::int64_t file) const {
        return static_cast<Length>(lengths_[static_cast<std::size_t>(file)]);
    }
    bool has(std::int64_t file) const { return known(file) != Unknown && known(file) != Asked; }
    void prefetch(std::int64_t file) const { __builtin_prefetch(&lengths_[static_cast<std::size_t>(file)]); }
    // Whether lengths are read on worker threads, so that asking ahead pays.
    bool readsAhead() const { return !fromMemory_; }
    // Asks for the file's length unless it was asked this round; urgent asks are read before others.
    void ask(std::int64_t file, bool urgent = false);
    // Hands what was asked over to the readers.
    void send(bool urgent = false);
    // Makes the file's length known, waiting for it while handling events; false when the wait gave up.
    bool await(std::int64_t file);
    // How many waits handled events.
    std::uint64_t turnsWaited() const { return turnsWaited_; }
    // Starts a new round: every answer so far is forgotten, and what is still read is dropped.
    void forget();
    std::uint32_t round() const { return round_; }

private:
    struct Batch;
    struct State;
    void harvest();
    void remember(std::int64_t file, std::optional<std::int64_t> length);

    const FileTable& table_;
    platform::WaitTurns turns_;
    FromMemory fromMemory_;
    std::shared_ptr<State> state_;
    std::vector<std::uint8_t> lengths_;
    // Files whose length is not Unknown.
    std::vector<std::uint32_t> touched_;
    std::uint32_t round_ = 0;
    // Asks not yet handed over, and runs handed over whose answers were not taken yet.
    std::shared_ptr<Batch> filling_;
    bool fillingUrgent_ = false;
    std::vector<std::shared_ptr<Batch>> sent_;
    std::uint64_t turnsWaited_ = 0;
};

} // namespace search
