#include "search/SearchHost.h"

#include "platform/FileBeneath.h"

namespace search {

std::optional<std::int64_t> SearchHost::currentLength(std::string_view folder, std::string_view name,
                                                      std::size_t rootLength) {
    std::string below(folder.substr(rootLength));
    below.append(name);
    const std::string_view root = folder.substr(0, rootLength);
    const std::optional<platform::FileFacts> facts =
        heldRoots_ ? heldRoots_->factsBeneath(root, below) : platform::factsBeneath(root, below);
    if (!facts) return std::nullopt;
    return facts->size;
}

HoldRoots::HoldRoots(SearchHost& host)
    : host_(host), roots_(std::make_unique<platform::HeldRoots>()), before_(host.heldRoots_) {
    host_.heldRoots_ = roots_.get();
}

HoldRoots::~HoldRoots() {
    host_.heldRoots_ = before_;
}

} // namespace search
