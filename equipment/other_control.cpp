/*
 * Generates the "other control device" block for any screen from an OtherControlGroup. Control
 * names are built from the group's suffix: suffix "GLY" gives "cmbGLY_OtherControlDevice".
 * OtherControlFields lays out a Yes/No device box, a description and one efficiency box per
 * pollutant down one column. OtherControlRule opens the description and efficiencies while the
 * device shows "Yes", and OtherControlChecks then requires the description and range-checks each
 * efficiency. With vocOnly set, only the VOC efficiency is generated, opened and checked.
 */
#include "equipment/other_control.h"

namespace tulve {

namespace {

struct Pollutant {
    const char* name;     // in control names, Tags and labels
    const char* column;
};

// In the order of the screen.
const Pollutant kPollutants[] = {
    {"CO", "OTH_CTRL_EFFIC_CO"},     {"NOx", "OTH_CTRL_EFFIC_NOX"}, {"PM10", "OTH_CTRL_EFFIC_PM10"},
    {"SOx", "OTH_CTRL_EFFIC_SOX"},   {"VOC", "OTH_CTRL_EFFIC_VOC"},
};
// In the order of the checks.
const char* const kCheckOrder[] = {"SOx", "NOx", "CO", "VOC", "PM10"};

QString deviceName(const OtherControlGroup& g) {
    return QStringLiteral("cmb") + g.suffix + QStringLiteral("_OtherControlDevice");
}

QString descriptionName(const OtherControlGroup& g) {
    return QStringLiteral("txt") + g.suffix + QStringLiteral("_OtherControlDesc");
}

QString efficiencyName(const OtherControlGroup& g, const char* pollutant) {
    return QStringLiteral("txt") + g.suffix + QStringLiteral("_OtherControlEff") + QString::fromLatin1(pollutant);
}

// Without vocOnly, every pollutant passes.
bool inGroup(const OtherControlGroup& g, const char* pollutant) {
    return !g.vocOnly || QLatin1String(pollutant) == QLatin1String("VOC");
}

}  // namespace

std::vector<ScreenField> OtherControlFields(const OtherControlGroup& g) {
    std::vector<ScreenField> fields;
    // A multi-line description shows more than one line: it spans two rows of the grid.
    const int descriptionRows = g.descriptionMultiLine ? 2 : 1;
    // The device sits at firstRow, and the description directly below it.
    fields.push_back({.bound = {.control = deviceName(g), .kind = forms::Kind::ComboBox, .caption = g.deviceLabel,
                                .tag = g.deviceTag, .column = QStringLiteral("OTH_CTRL_DEVICE"),
                                .stored = Stored::YesNoBoolean, .items = {QStringLiteral("Yes"), QStringLiteral("No")},
                                .page = g.page}, .place = {g.column, g.firstRow}});
    fields.push_back({.bound = {.control = descriptionName(g), .caption = g.descriptionLabel, .tag = g.descriptionTag,
                                .column = QStringLiteral("OTH_CTRL_DESC"), .stored = Stored::Text,
                                .multiLine = g.descriptionMultiLine, .page = g.page},
                      .place = {g.column, g.firstRow + 1, descriptionRows}, .boxWidth = g.descriptionWidth,
                      .maxLength = g.descriptionMaxLength});
    // Starts in screen order (CO, NOx, PM10, SOx, VOC). With efficienciesInCheckOrder it is
    // rebuilt as SOx, NOx, CO, VOC, PM10.
    std::vector<Pollutant> order(std::begin(kPollutants), std::end(kPollutants));
    if (g.efficienciesInCheckOrder) {
        order.clear();
        for (const char* name : kCheckOrder)
            for (const Pollutant& p : kPollutants)
                if (QLatin1String(p.name) == QLatin1String(name))
                    order.push_back(p);
    }
    // Efficiencies start below the description. Example: firstRow 2 with a multi-line description
    // puts the description at rows 3–4 and the first efficiency at row 5.
    int row = g.firstRow + 1 + descriptionRows;
    for (const Pollutant& p : order) {
        if (!inGroup(g, p.name))
            continue;
        const QString name = QString::fromLatin1(p.name);
        // Labels and Tags take the pollutant name through QString::arg, replacing their
        // lowest-numbered %n marker. Rows advance only for pollutants that are kept.
        fields.push_back({.bound = {.control = efficiencyName(g, p.name), .caption = g.efficiencyLabel.arg(name),
                                    .tag = g.efficiencyTag.arg(name), .column = QString::fromLatin1(p.column),
                                    .stored = Stored::Number, .page = g.page}, .place = {g.column, row++}});
    }
    return fields;
}

// Lists the controls in screen order whatever efficienciesInCheckOrder says. The device box itself
// is never in the rule.
EnablingRule OtherControlRule(const OtherControlGroup& g) {
    EnablingRule rule{.name = QStringLiteral("Set") + g.suffix + QStringLiteral("OtherControlFields"),
                      .controls = {descriptionName(g)},
                      .when = Condition::Shows(deviceName(g), QStringLiteral("Yes")),
                      .onUnlock = EnablingRule::OnUnlock::Both};
    for (const Pollutant& p : kPollutants)
        if (inGroup(g, p.name))
            rule.controls << efficiencyName(g, p.name);
    return rule;
}

// The description is required and each efficiency may be blank or within 0..99.9, all only while
// the device shows "Yes". Rows follow kCheckOrder.
CheckGroup OtherControlChecks(const OtherControlGroup& g) {
    const Condition device = Condition::Shows(deviceName(g), QStringLiteral("Yes"));
    CheckGroup checks{QStringLiteral("Check") + g.suffix + QStringLiteral("OtherControl")};
    checks.rows.push_back({.control = descriptionName(g), .rule = Rule::Required, .when = device});
    for (const char* pollutant : kCheckOrder) {
        if (!inGroup(g, pollutant))
            continue;
        checks.rows.push_back({.control = efficiencyName(g, pollutant),
                               .rule = Rule::OptionalRange,
                               .min = 0,
                               .max = 99.9,
                               .when = device});
    }
    return checks;
}

}  // namespace tulve
