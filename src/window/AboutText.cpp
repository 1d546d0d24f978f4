/*
 * Supplies the About box's fixed text and the contact string that a click on the About picture
 * shows.
 */
#include "window/AboutText.h"

QString aboutText() {
    // Every line ends in CR LF, and some keep a space just before it.
    return QStringLiteral(
        "Greetings from Velkor!\r\n"
        "\r\n"
        "Long time since I've been programming, probably a year or so. Hope people like \r\n"
        "my program and that it proves useful. If anyone would like to comment me on it or report bugs, \r\n"
        "please feel free to mail me. Hope we meet again :)\r\n"
        "\r\n"
        "NOTE. I am not responsable for any loss of your data or any malfunctions on your computer.\r\n");
}

QString contactAddress() {
    return QStringLiteral("velkor@zembrel.invalid");
}
