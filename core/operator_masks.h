#pragma once

#include <QString>

namespace tulve {

// The operator's phone and fax boxes, in the registration dialog and on the operator panel:
// their masks and the text an untouched box holds (which the required checks treat as blank).
inline const QString kPhoneMask = QStringLiteral("(###) ### - #### ext ####");
inline const QString kFaxMask = QStringLiteral("(###) ### - ####");
inline const QString kEmptyPhone = QStringLiteral("(___) ___ - ____ ext ____");
inline const QString kEmptyFax = QStringLiteral("(___) ___ - ____");

}  // namespace tulve
