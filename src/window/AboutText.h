#pragma once
#include <QString>

// The About box text, every line ending in CR LF.
QString aboutText();

// The author's contact address that a click on the About picture shows.
QString contactAddress();
