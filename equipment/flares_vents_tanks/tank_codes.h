#pragma once

// The code lists that the storage tank and the loading operation share: the tank's paint
// colour and condition and the installed control equipment, items in list order with the code
// each stores.

#include <QString>
#include <QStringList>

namespace tulve::tank_codes {

inline const QStringList kPaintColors{QStringLiteral("Aluminum/Specular"), QStringLiteral("Aluminum/Diffuse"),
                                      QStringLiteral("Grey/Light"),        QStringLiteral("Grey/Med"),
                                      QStringLiteral("Red/Primer"),        QStringLiteral("White/NA")};
inline const QStringList kPaintColorCodes{QStringLiteral("AS"), QStringLiteral("AD"), QStringLiteral("GL"),
                                          QStringLiteral("GM"), QStringLiteral("RP"), QStringLiteral("WN")};

inline const QStringList kPaintConditions{QStringLiteral("Good"), QStringLiteral("Poor")};
inline const QStringList kPaintConditionCodes{QStringLiteral("G"), QStringLiteral("P")};

inline const QString kVaporRecovery = QStringLiteral("Vapor Recovery and/or Condenser (VR/C)");
inline const QStringList kControlTechnologies{kVaporRecovery, QStringLiteral("None")};
inline const QStringList kControlTechnologyCodes{QStringLiteral("VR/C"), QStringLiteral("NONE")};

}  // namespace tulve::tank_codes
