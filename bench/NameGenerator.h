#pragma once
#include "bench/Random.h"
#include "bench/Theme.h"

#include <string>
#include <string_view>

namespace bench {

// Makes the names people's disks hold: camera numbering, screenshots, music tracks, office
// documents, downloads and source files, with mixed separators and some non-ASCII words. Within a
// folder the names follow one camera, one album or one numbering, as they do on real disks.
class NameGenerator {
public:
    explicit NameGenerator(Random& random) : random_(random) {}

    // Starts a folder: picks the camera, album and numbering that its names follow.
    void beginFolder(Theme theme);
    // A new name in the style of the current folder.
    std::string fresh();
    // A copy's name as file managers and browsers make it: "Copy of X", "X (1).ext", "X - Copy.ext".
    std::string copyName(std::string_view original);
    // A name beginning with "." that lies beside a visible file.
    std::string hiddenName(std::string_view sibling);
    std::string folderName(Theme theme);
    Theme childTheme(Theme parent);

private:
    struct Stamp {
        int year = 2019, month = 1, day = 1, hour = 0, minute = 0, second = 0;
        void advance(int seconds);
    };

    std::string photoName();
    std::string musicName();
    std::string documentName();
    std::string downloadName();
    std::string codeName();
    std::string byTheme(Theme theme);
    std::string title(int words);
    // The folder's clock in a format of Y, m, d, H, M, S and literal characters.
    std::string stampText(const char* format);
    std::string separator();

    Random& random_;
    Theme theme_ = Theme::Mixed;
    int style_ = 0;
    int counter_ = 0;
    Stamp stamp_;
    std::string artist_;
    std::string album_;
    std::string extension_;
};

} // namespace bench
