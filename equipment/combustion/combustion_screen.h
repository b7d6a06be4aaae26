#pragma once

// What the screens of combustion equipment share: a frame captioned with the type's name
// (" - EDIT DATA" added, italic, while editing) over four pages, "General Information",
// "Exhaust System", "Control Equipment" and "QC Results", the middle two holding description
// fields only and closed in Activity Edit Mode.

#include "equipment/engine.h"

namespace tulve {

inline ScreenSettings CombustionScreenSettings(const char* code, const char* frameCaption) {
    ScreenSettings st;
    st.code = QString::fromLatin1(code);
    st.frameCaption = QString::fromLatin1(frameCaption);
    st.editCaption = st.frameCaption + QStringLiteral(" - EDIT DATA");
    st.editCaptionItalic = true;
    st.pages = {QStringLiteral("General Information"), QStringLiteral("Exhaust System"),
                QStringLiteral("Control Equipment"), QStringLiteral("QC Results")};
    st.resultsPage = 3;
    st.descriptionOnlyPages = {1, 2};
    st.grid = {{120, 3000, 3240, 1200}};
    return st;
}

}  // namespace tulve
