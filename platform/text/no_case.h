#pragma once

#include <QString>

namespace tulve {

// Texts as SQLite's NOCASE compares them, as the inventory's IDs, the tree and the findings do:
// the ASCII letters without regard to case, every other character as it is ("é" and "É" are
// two texts). A character or a text folded to lower case.
inline char16_t NoCaseFolded(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

inline QString NoCaseFolded(QString text) {
    for (QChar& c : text)
        c = QChar(NoCaseFolded(c.unicode()));
    return text;
}

}  // namespace tulve
