/*
 * Builds realistic file and folder names from fixed word tables, taking all its randomness from
 * the Random it is given, so one seed repeats the same names. beginFolder must run before fresh
 * for each folder: it fixes the style, counter, clock, artist, album and music extension that the
 * theme makers reuse, so the names in one folder share one numbering and format. fresh goes
 * through byTheme to one maker per theme. Each maker combines table picks with the counter, the
 * folder clock formatted by stampText, and the helpers padded, lowered and replaced. copyName,
 * hiddenName, folderName and childTheme touch no folder state beyond the random draws they
 * consume.
 */
#include "bench/NameGenerator.h"

namespace bench {
namespace {

const char* const kArtists[] = {
    "The Beatles", "Daft Punk",     "Radiohead", "Miles Davis", "Nina Simone",    "Queen",
    "ABBA",        "Kraftwerk",     "Die Ärzte", "Manu Chao",   "Rosalía",        "Portishead",
    "Björk",       "Motörhead",     "Sigur Rós", "Beyoncé",     "Mötley Crüe",    "宇多田ヒカル",
    "Pink Floyd",  "Led Zeppelin",  "Nirvana",   "Adele",       "Coldplay",       "Bob Marley",
    "Édith Piaf",  "Fleetwood Mac", "Stromae",   "Johnny Cash", "Massive Attack", "Café Tacvba",
    "Los Lobos",   "Air",           "Moby",      "The Cure",    "Depeche Mode",   "Röyksopp",
};

const char* const kTitleWords[] = {
    "Love",    "Night",  "Blue",    "Song",   "Dream",   "Road",     "Heart",    "Fire",      "Rain",
    "Summer",  "Moon",   "Time",    "Dance",  "Home",    "Light",    "Shadow",   "River",     "Gold",
    "Wild",    "Lonely", "Forever", "Ocean",  "Sky",     "Angel",    "Street",   "City",      "Train",
    "Morning", "Été",    "Corazón", "Liebe",  "Nuit",    "Paradise", "Electric", "Silver",    "Winter",
    "Girl",    "Boy",    "World",   "Star",   "Highway", "Echo",     "Sunday",   "Yesterday", "Tonight",
    "Glass",   "Stone",  "Mirror",  "Garden", "Ghost",   "Kiss",     "Baby",     "Crazy",     "Free",
};

const char* const kAlbums[] = {
    "Greatest Hits", "Live at Wembley", "Unplugged",  "Singles",   "Best Of", "Remastered",
    "Homework",      "OK Computer",     "Vespertine", "Discovery", "Blue",    "Kind of Blue",
};

const char* const kPlaces[] = {
    "Paris", "Zürich", "Malmö",   "Kraków", "São Paulo", "España",   "Berlin",   "London",
    "Rome",  "Tokyo",  "日本",    "東京",   "Lisboa",    "Wien",     "Mallorca", "Côte d'Azur",
    "Oslo",  "Praha",  "Sevilla", "Genève", "New York",  "Bretagne", "Tirol",    "Ålesund",
};

const char* const kPeople[] = {
    "Anna",  "Müller", "José",    "Zoë",    "Søren", "Łukasz", "Noémie", "Jürgen", "Ñandú",
    "Peter", "Maria",  "Schmidt", "García", "Smith", "Dubois", "Rossi",  "Yamada", "Chen",
};

const char* const kTopics[] = {
    "Budget",  "Report",    "Project",      "Plan",        "Minutes",   "Contract",     "Proposal",
    "Summary", "Notes",     "Letter",       "Application", "Tax",       "Insurance",    "Rent",
    "Bank",    "Statement", "Presentation", "Résumé",      "Übersicht", "Straße",       "Angebot",
    "Año",     "Familie",   "Schedule",     "Travel",      "Recipe",    "Crème brûlée", "Quarterly",
    "Invoice", "Receipt",   "Thesis",       "Chapter",     "Draft",     "Agenda",       "Checklist",
};

// ".pdf" appears twice, so it is drawn with weight 2 in 12 against 1 in 12 for each other
// extension.
const char* const kDocumentExtensions[] = {".docx", ".pdf", ".pdf", ".xlsx", ".odt", ".txt",
                                           ".pptx", ".csv", ".md",  ".doc",  ".ods", ".rtf"};

const char* const kVersions[] = {"final",       "final v2", "v2",  "v3",  "FINAL",
                                 "final final", "draft",    "old", "new", "rev1"};

const char* const kInvoices[] = {"invoice", "Invoice", "Rechnung", "factura", "receipt", "Quittung", "bill"};

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* const kCodeFiles[] = {
    "main.cpp",    "main.c",     "Makefile",  "CMakeLists.txt",   "README.md",    "LICENSE",
    "__init__.py", "index.html", "style.css", "app.js",           "package.json", "setup.py",
    "config.yaml", "Cargo.toml", "go.mod",    "requirements.txt", "CHANGELOG.md", "build.sh",
};

const char* const kCodeWords[] = {
    "parser", "lexer", "buffer", "window", "model", "view",  "utils",   "network", "config",
    "engine", "table", "render", "cache",  "queue", "index", "search",  "compare", "player",
    "widget", "file",  "stream", "string", "image", "font",  "session", "server",  "client",
};

const char* const kCodeExtensions[] = {".cpp", ".h",    ".py", ".js", ".go",
                                       ".rs",  ".java", ".ts", ".c",  ".hpp"};

const char* const kPhotoFolders[] = {"DCIM",
                                     "100APPLE",
                                     "Camera",
                                     "Été 2019",
                                     "Vacation Spain",
                                     "Hochzeit Müller",
                                     "Weihnachten 2018",
                                     "日本 2017",
                                     "Kids",
                                     "Birthday Anna",
                                     "Raw",
                                     "Edited",
                                     "Screenshots",
                                     "WhatsApp Images",
                                     "2020-07",
                                     "Urlaub Côte d'Azur"};

const char* const kDocumentFolders[] = {"Work",      "Taxes 2021", "Invoices",  "Rechnungen", "Letters",
                                        "School",    "Bewerbung",  "Contracts", "Recipes",    "Travel",
                                        "Insurance", "Bank",       "Año 2020",  "Scans"};

const char* const kDownloadFolders[] = {"Downloads", "Telegram Desktop", "old", "unsorted",
                                        "tmp",       "Mail attachments"};

const char* const kCodeFolders[] = {"src",    "lib",    "include",  "tests",   "docs",   "build-old",
                                    "parser", "webapp", "dotfiles", "scripts", "vendor", "examples"};

const char* const kBackupFolders[] = {"Backup", "Backup 2020-01-05", "Old laptop",  "Sicherung",
                                      "copy",   "USB stick",         "Phone backup"};

const char* const kTopFolders[] = {"Photos",   "Music",  "Documents", "Downloads",
                                   "Projects", "Backup", "Desktop"};

// Left-pads with zeros up to width and never truncates: padded(7, 4) gives "0007", and
// padded(12345, 4) stays "12345".
std::string padded(long long value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return digits;
}

// Lowers ASCII letters only, so the bytes of UTF-8 characters pass through unchanged: "São Paulo"
// becomes "são paulo".
std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string replaced(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
    return text;
}

} // namespace

// Carries overflow up the chain, with every month 28 days long so that any day stays valid.
// Example: 2019-12-28 23:59:50 plus 15 s gives second 65, which carries to minute 60, hour 24 and
// day 29. Day 29 becomes day 1 of month 13, and month 13 becomes January 2020, so the result is
// 2020-01-01 00:00:05.
void NameGenerator::Stamp::advance(int seconds) {
    second += seconds;
    minute += second / 60;
    second %= 60;
    hour += minute / 60;
    minute %= 60;
    day += hour / 24;
    hour %= 24;
    month += (day - 1) / 28;
    day = (day - 1) % 28 + 1;
    year += (month - 1) / 12;
    month = (month - 1) % 12 + 1;
}

// The order of the draws below is part of the output: reordering them changes every name made from
// a given seed.
void NameGenerator::beginFolder(Theme theme) {
    theme_ = theme;
    // style_ in [0, 5] selects the case in both photoName and musicName.
    style_ = static_cast<int>(random_.below(6));
    counter_ = static_cast<int>(random_.between(1, 9000));
    stamp_ = Stamp{static_cast<int>(random_.between(2012, 2024)),
                   static_cast<int>(random_.between(1, 12)),
                   static_cast<int>(random_.between(1, 28)),
                   static_cast<int>(random_.between(7, 20)),
                   0,
                   0};
    artist_ = random_.pick(kArtists);
    // title(2) draws from random_ too, so the branch taken changes the draws that follow.
    album_ = random_.chance(0.5) ? random_.pick(kAlbums) : title(2);
    const char* const musicExtensions[] = {".mp3", ".mp3", ".mp3", ".flac", ".m4a", ".ogg", ".wav"};
    extension_ = random_.pick(musicExtensions);
}

// Mixed and Backup folders always pick one of the five concrete themes; any other theme strays to
// a random one 15% of the time. byTheme therefore never sees Backup or Mixed from here.
std::string NameGenerator::fresh() {
    if (theme_ == Theme::Mixed || theme_ == Theme::Backup || random_.chance(0.15)) {
        const Theme any[] = {Theme::Photos, Theme::Music, Theme::Documents, Theme::Downloads, Theme::Code};
        return byTheme(random_.pick(any));
    }
    return byTheme(theme_);
}

std::string NameGenerator::byTheme(Theme theme) {
    switch (theme) {
    case Theme::Photos:
        return photoName();
    case Theme::Music:
        return musicName();
    case Theme::Documents:
        return documentName();
    case Theme::Downloads:
        return downloadName();
    // Code and anything else end up here.
    default:
        return codeName();
    }
}

// counter_ and the clock advance on every photo, whatever the style, so consecutive photos keep
// rising numbers and times, 3 s to 1 h apart.
std::string NameGenerator::photoName() {
    ++counter_;
    stamp_.advance(static_cast<int>(random_.between(3, 3600)));
    // Four-digit camera numbers wrap after 9999 back to 0000, as cameras do.
    const int number = counter_ % 10000;
    switch (style_) {
    case 0: {
        const char* const extensions[] = {".JPG", ".JPG", ".JPG", ".jpg", ".HEIC", ".MOV", ".PNG"};
        return "IMG_" + padded(number, 4) + random_.pick(extensions);
    }
    case 1:
        // The five-digit form uses counter_ % 100000, so counter 4321 gives "DSC04321.jpg".
        return random_.chance(0.7) ? "DSC" + padded(counter_ % 100000, 5) + ".jpg"
                                   : "DSC_" + padded(number, 4) + (random_.chance(0.8) ? ".JPG" : ".NEF");
    case 2:
        return "PXL_" + stampText("Ymd_HMS") + (random_.chance(0.9) ? ".jpg" : ".mp4");
    case 3: {
        if (random_.chance(0.4)) return "Screenshot " + stampText("Y-m-d at H.M.S") + ".png";
        if (random_.chance(0.5)) return "Screenshot_" + stampText("Ymd-HMS") + ".png";
        return "Screenshot from " + stampText("Y-m-d H-M-S") + ".png";
    }
    case 4:
        return random_.chance(0.5) ? "IMG-" + stampText("Ymd") + "-WA" + padded(counter_ % 10000, 4) + ".jpg"
                                   : "WhatsApp Image " + stampText("Y-m-d at H.M.S") + ".jpeg";
    // With separator "_" and counter 42 this may give "Paris_2019_042.jpg". The 30% branch lowers
    // it and swaps spaces, so "São Paulo 2019 042" becomes "são_paulo_2019_042".
    default: {
        const std::string sep = separator();
        std::string name =
            random_.pick(kPlaces) + sep + std::to_string(stamp_.year) + sep + padded(counter_ % 1000, 3);
        return (random_.chance(0.3) ? replaced(lowered(name), ' ', '_') : name) + ".jpg";
    }
    }
}

std::string NameGenerator::musicName() {
    // Track numbers run 01 to 30 and then restart: counter 29 gives "30", and the post-increment
    // makes the next track "01".
    const std::string track = padded(counter_++ % 30 + 1, 2);
    const std::string song = title(static_cast<int>(random_.between(1, 4)));
    switch (style_) {
    case 0:
        return track + " - " + artist_ + " - " + song + extension_;
    case 1:
        return track + " " + song + extension_;
    case 2:
        return artist_ + " - " + song + extension_;
    case 3:
        // This style always ends in ".flac", ignoring the folder's extension_.
        return replaced(lowered(artist_ + "_" + song), ' ', '_') + ".flac";
    case 4:
        return track + ". " + song + extension_;
    default:
        return artist_ + " - " + album_ + " - " + track + " - " + song + extension_;
    }
}

std::string NameGenerator::documentName() {
    // The separator and year are drawn before the switch even when the case ignores them, so every
    // document consumes the same leading draws.
    const std::string sep = separator();
    const std::string year = std::to_string(random_.between(2005, 2024));
    switch (random_.below(7)) {
    case 0:
        return std::string(random_.pick(kTopics)) + sep + random_.pick(kVersions) +
               random_.pick(kDocumentExtensions);
    case 1:
        return std::string(random_.pick(kInvoices)) + "-" + year + "-" + padded(random_.between(1, 12), 2) +
               ".pdf";
    case 2:
        return std::string(random_.pick(kTopics)) + "_Q" + std::to_string(random_.between(1, 4)) + "_" +
               year + ".xlsx";
    case 3:
        return "Meeting notes " + year + "-" + padded(random_.between(1, 12), 2) + "-" +
               padded(random_.between(1, 28), 2) + ".odt";
    case 4:
        return std::string(random_.chance(0.5) ? "CV " : "Lebenslauf ") + random_.pick(kPeople) + " " + year +
               ".pdf";
    case 5:
        return random_.chance(0.5) ? "Scan " + std::to_string(random_.between(1, 28)) + " " +
                                         random_.pick(kMonths) + " " + year + ".pdf"
                                   : "scan" + padded(counter_++ % 10000, 4) + ".pdf";
    default: {
        std::string name = random_.pick(kTopics);
        for (int words = static_cast<int>(random_.between(1, 3)); words > 0; --words)
            name += sep + (random_.chance(0.3) ? std::string(random_.pick(kPlaces)) : random_.pick(kTopics));
        return (random_.chance(0.25) ? lowered(name) : name) + random_.pick(kDocumentExtensions);
    }
    }
}

std::string NameGenerator::downloadName() {
    // A version such as "3.14.0": major 0–12, minor 0–30, patch 0–9.
    const std::string version = std::to_string(random_.between(0, 12)) + "." +
                                std::to_string(random_.between(0, 30)) + "." +
                                std::to_string(random_.between(0, 9));
    const std::string word = random_.pick(kCodeWords);
    switch (random_.below(6)) {
    case 0:
        return word + "-" + version + (random_.chance(0.5) ? ".tar.gz" : ".zip");
    case 1:
        return word + "_" + version + "_amd64.deb";
    case 2: {
        const char* const generic[] = {"image", "download", "file", "document", "unnamed", "photo"};
        const char* const extensions[] = {".png", ".jpg", ".pdf", ".zip", ".jpeg", ".gif"};
        return std::string(random_.pick(generic)) + " (" + std::to_string(random_.between(1, 40)) + ")" +
               random_.pick(extensions);
    }
    case 3:
        // These two cases reuse the document and photo makers. The photo case advances the
        // folder's counter and clock and follows the folder's style_.
        return documentName();
    case 4:
        return photoName();
    default:
        return std::string(random_.pick(kTopics)) + "_" + word + "_" +
               std::to_string(random_.between(1, 999)) + ".pdf";
    }
}

std::string NameGenerator::codeName() {
    // 15% of code names are fixed well-known file names taken whole.
    if (random_.chance(0.15)) return random_.pick(kCodeFiles);
    const std::string word = random_.pick(kCodeWords);
    switch (random_.below(4)) {
    case 0:
        return "test_" + word + ".py";
    case 1:
        return word + "_" + random_.pick(kCodeWords) + random_.pick(kCodeExtensions);
    case 2: {
        std::string upper = word;
        // Capitalizes by ASCII arithmetic, which relies on the word starting with a lowercase
        // ASCII letter, as every entry of kCodeWords does: "parser" becomes "Parser".
        upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
        return upper + random_.pick(kCodeExtensions);
    }
    default:
        return word + random_.pick(kCodeExtensions);
    }
}

std::string NameGenerator::copyName(std::string_view original) {
    // Only the last dot splits off the extension, and a dot at position 0 does not count.
    // "archive.tar.gz" yields stem "archive.tar" and extension ".gz", while ".bashrc" has no
    // extension.
    const size_t dot = original.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > 0;
    const std::string stem(original.substr(0, hasExtension ? dot : original.size()));
    const std::string extension(hasExtension ? original.substr(dot) : std::string_view());
    switch (random_.below(5)) {
    case 0:
        // This form prefixes the whole original, extension included.
        return "Copy of " + std::string(original);
    case 1:
        return stem + " (" + std::to_string(random_.between(1, 3)) + ")" + extension;
    case 2:
        return stem + " - Copy" + extension;
    case 3:
        return stem + " - Copy (2)" + extension;
    default:
        return stem + "_copy" + extension;
    }
}

// For sibling "report.odt" the cases give ".DS_Store", "._report.odt", ".~lock.report.odt#",
// ".directory" or ".report.odt.swp".
std::string NameGenerator::hiddenName(std::string_view sibling) {
    switch (random_.below(5)) {
    case 0:
        return ".DS_Store";
    case 1:
        return std::string("._").append(sibling);
    case 2:
        return std::string(".~lock.").append(sibling).append("#");
    case 3:
        return ".directory";
    default:
        return std::string(".").append(sibling).append(".swp");
    }
}

std::string NameGenerator::folderName(Theme theme) {
    switch (theme) {
    case Theme::Photos:
        // 30% of photo folders are a bare year from 2010 to 2024.
        return random_.chance(0.3) ? std::to_string(random_.between(2010, 2024))
                                   : random_.pick(kPhotoFolders);
    case Theme::Music:
        return random_.chance(0.5) ? random_.pick(kArtists) : random_.pick(kAlbums);
    case Theme::Documents:
        return random_.pick(kDocumentFolders);
    case Theme::Downloads:
        return random_.pick(kDownloadFolders);
    case Theme::Code:
        return random_.pick(kCodeFolders);
    case Theme::Backup:
        return random_.pick(kBackupFolders);
    // Mixed, and any theme not listed, takes a top-level folder name.
    default:
        return random_.pick(kTopFolders);
    }
}

Theme NameGenerator::childTheme(Theme parent) {
    // Backup subtrees stay Backup all the way down, other themes are kept 85% of the time, and
    // Mixed always picks again.
    if (parent == Theme::Backup || (parent != Theme::Mixed && random_.chance(0.85))) return parent;
    // Photos is listed twice, so it is chosen with weight 2 in 8.
    const Theme any[] = {Theme::Photos, Theme::Music,  Theme::Documents, Theme::Downloads,
                         Theme::Code,   Theme::Photos, Theme::Backup,    Theme::Mixed};
    return random_.pick(any);
}

std::string NameGenerator::title(int words) {
    // 20% of titles start with "The ", followed by the words joined with single spaces.
    std::string text = random_.chance(0.2) ? "The " : "";
    for (int k = 0; k < words; ++k) {
        if (k > 0) text += ' ';
        text += random_.pick(kTitleWords);
    }
    return text;
}

// Example: "Ymd_HMS" at 2019-03-07 14:05:09 gives "20190307_140509". Any character that is not one
// of the six letters, such as "at" in "Y-m-d at H.M.S", is copied as is.
std::string NameGenerator::stampText(const char* format) {
    std::string text;
    for (const char* c = format; *c != '\0'; ++c) {
        switch (*c) {
        case 'Y':
            text += std::to_string(stamp_.year);
            break;
        case 'm':
            text += padded(stamp_.month, 2);
            break;
        case 'd':
            text += padded(stamp_.day, 2);
            break;
        case 'H':
            text += padded(stamp_.hour, 2);
            break;
        case 'M':
            text += padded(stamp_.minute, 2);
            break;
        case 'S':
            text += padded(stamp_.second, 2);
            break;
        default:
            text += *c;
        }
    }
    return text;
}

std::string NameGenerator::separator() {
    // A space is listed twice, so it comes out 2 times in 5.
    const char* const separators[] = {" ", " ", "_", "-", "."};
    return random_.pick(separators);
}

} // namespace bench
