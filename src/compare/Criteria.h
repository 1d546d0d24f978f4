#pragma once

namespace compare {

// The criteria of the Options tab, fixed for a whole pass. Ticked criteria are alternatives.
struct Criteria {
    bool names = false;
    // Names pass when their similarity is strictly above this percentage.
    int nameThreshold = 100;
    bool sizes = false;
    // Equal sizes count only when both files are strictly larger than this many MiB.
    int sizeMb = 0;
    bool content = false;
};

} // namespace compare
