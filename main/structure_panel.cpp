// The structure panel: one table of fields drives building, loading, locking, unlocking and
// saving; the structure QC (structure_qc.cpp) checks the same controls by their Tags.
#include "main/structure_panel.h"

#include "core/field_checks.h"
#include "core/locators.h"
#include "core/qc_store.h"
#include "core/screen_helpers.h"
#include "core/structure_records.h"
#include "main/main_window.h"

#include <iterator>

namespace tulve {

using forms::Geometry;
using forms::Kind;

namespace {

enum class Stored { Text, Number, Comment };
enum class Mode { Never, Desc, Actv };

// One field of the panel: control, label, QC Tag, column and its stored form, the mode in
// which it is typed in, and its place.
struct Field {
    const char* name;
    const char* label;    // nullptr: labelled by a row or column heading of its grid
    const char* tag;
    const char* column;
    Stored stored;
    Mode mode;
    const char* parent;
    int page;
    Geometry labelAt;
    Geometry boxAt;
};

constexpr int kRow = 315;
// Places on a tab page count from the top of the tab strip, its tabs included.
constexpr int kLeftLabel = 240, kLeftBox = 2550, kRightLabel = 4200, kRightBox = 6650;
constexpr int kPage0[] = {540, 960, 1380, 1800, 2220};
constexpr int kGasRows[] = {960, 1380, 1800, 2220, 2640, 3060, 3480};

constexpr Geometry left(int top, int width = 1500) { return {kLeftBox, top, width, kRow}; }
constexpr Geometry leftLabel(int top) { return {kLeftLabel, top + 45, 2250, kRow}; }
constexpr Geometry right(int top) { return {kRightBox, top, 1450, kRow}; }
constexpr Geometry rightLabel(int top) { return {kRightLabel, top + 45, 2400, kRow}; }
constexpr Geometry gasLeft(int row) { return {2300, kGasRows[row], 1200, kRow}; }
constexpr Geometry gasLeftLabel(int row) { return {240, kGasRows[row] + 45, 2000, kRow}; }
constexpr Geometry gasRight(int row) { return {6250, kGasRows[row], 1200, kRow}; }
constexpr Geometry gasRightLabel(int row) { return {4200, kGasRows[row] + 45, 2000, kRow}; }

const char* const kTab = "tabSTRUCTURE";
const char* const kActivity = "fraStructureActivity";

const Field kFields[] = {
    {"txtSTRUCTURE_CmplxID", "VESK Cmplx. ID:", "", "CMPLX_ID_NUM", Stored::Text, Mode::Never, kTab, 0,
     leftLabel(kPage0[0]), left(kPage0[0], 1000)},
    {"txtSTRUCTURE_StructID", "VESK Struct. ID:", "", "STRUCT_NUM", Stored::Text, Mode::Never, kTab, 0,
     rightLabel(kPage0[0]), {kRightBox, kPage0[0], 600, kRow}},
    {"txtSTRUCTURE_Area", "Area:", "Area", "Area", Stored::Text, Mode::Desc, kTab, 0, leftLabel(kPage0[1]),
     left(kPage0[1], 1000)},
    {"txtSTRUCTURE_Block", "Block:", "Block", "Block", Stored::Text, Mode::Desc, kTab, 0, rightLabel(kPage0[1]),
     right(kPage0[1])},
    {"txtSTRUCTURE_Name", "Structure Name:", "Structure Name", "Name", Stored::Text, Mode::Desc, kTab, 0,
     leftLabel(kPage0[2]), left(kPage0[2], 1600)},
    {"txtSTRUCTURE_LeaseNo", "Lease Number:", "Lease No.", "LEASE_NUM", Stored::Text, Mode::Desc, kTab, 0,
     rightLabel(kPage0[2]), right(kPage0[2])},
    {"txtSTRUCTURE_Lat", "Latitude (dec. degrees):", "Latitude", "LATITUDE", Stored::Number, Mode::Desc, kTab, 0,
     leftLabel(kPage0[3]), left(kPage0[3])},
    {"txtSTRUCTURE_Lon", "Longitude (dec. degrees):", "Longitude", "LONGITUDE", Stored::Number, Mode::Desc, kTab,
     0, rightLabel(kPage0[3]), right(kPage0[3])},
    {"txtSTRUCTURE_DistShore", "Distance To Shore (mi):", "Distance to Shore", "DIST_TO_SHORE", Stored::Number,
     Mode::Desc, kTab, 0, leftLabel(kPage0[4]), left(kPage0[4])},
    {"txtSTRUCTURE_WaterDepth", "Water Depth (ft):", "Water Depth (ft)", "WATER_DEPTH_FT", Stored::Number,
     Mode::Desc, kTab, 0, rightLabel(kPage0[4]), right(kPage0[4])},

    // The monthly grid: "Production" and "Total Throughput" over crude oil and natural gas,
    // "Total Fuel Usage" beside them.
    {"txtSTRUCTURE_ProdOil", nullptr, "Crude Oil Production", "PROD_OIL", Stored::Number, Mode::Actv, kActivity, -1,
     {}, {2100, 600, 1300, kRow}},
    {"txtSTRUCTURE_ThruOil", nullptr, "Crude Oil Throughput", "THRU_OIL", Stored::Number, Mode::Actv, kActivity, -1,
     {}, {3500, 600, 1300, kRow}},
    {"txtSTRUCTURE_TotalFuelUsageNG", "Natural Gas (Mscf):", "Usage: Natural Gas", "TOT_FUEL_USE_NG",
     Stored::Number, Mode::Actv, kActivity, -1, {4900, 645, 1750, kRow}, {6700, 600, 1500, kRow}},
    {"txtSTRUCTURE_ProdNG", nullptr, "Natural Gas Production", "PROD_NG", Stored::Number, Mode::Actv, kActivity, -1,
     {}, {2100, 1020, 1300, kRow}},
    {"txtSTRUCTURE_ThruNG", nullptr, "Natural Gas Throughput", "THRU_NG", Stored::Number, Mode::Actv, kActivity, -1,
     {}, {3500, 1020, 1300, kRow}},
    {"txtSTRUCTURE_TotalFuelUsageGasoline", "Gasoline (gal):", "Usage: Gasoline", "TOT_FUEL_USE_GAS",
     Stored::Number, Mode::Actv, kActivity, -1, {4900, 1065, 1750, kRow}, {6700, 1020, 1500, kRow}},
    {"txtSTRUCTURE_TotalFuelUsageDiesel", "Diesel (gal):", "Usage: Diesel", "TOT_FUEL_USE_DIE", Stored::Number,
     Mode::Actv, kActivity, -1, {4900, 1485, 1750, kRow}, {6700, 1440, 1500, kRow}},
    {"txtSTRUCTURE_Comments", "Comments:", "Comments", "COMNT_TXT", Stored::Comment, Mode::Actv, kActivity, -1,
     {120, 1965, 1950, kRow}, {2100, 1920, 3700, 900}},

    // Sales-gas composition, mole %.
    {"txtSTRUCTURE_SalesGasH2SContent", "H2S:", "Separator Oil H2S Content", "SalesGasH2SContent", Stored::Number,
     Mode::Desc, kTab, 1, gasLeftLabel(0), gasLeft(0)},
    {"txtSTRUCTURE_SalesGasCO2Content", "CO2:", "Separator Oil CO2 Content", "SalesGasCO2Content", Stored::Number,
     Mode::Desc, kTab, 1, gasLeftLabel(1), gasLeft(1)},
    {"txtSTRUCTURE_SalesGasO2Content", "O2:", "Separator Oil O2 Content", "SalesGasO2Content", Stored::Number,
     Mode::Desc, kTab, 1, gasLeftLabel(2), gasLeft(2)},
    {"txtSTRUCTURE_SalesGasN2Content", "N2:", "Separator Oil N2 Content", "SalesGasN2Content", Stored::Number,
     Mode::Desc, kTab, 1, gasLeftLabel(3), gasLeft(3)},
    {"txtSTRUCTURE_SalesGasC1Content", "Methane:", "Separator Oil Methane Content", "SalesGasC1Content",
     Stored::Number, Mode::Desc, kTab, 1, gasLeftLabel(4), gasLeft(4)},
    {"txtSTRUCTURE_SalesGasC2Content", "Ethane", "Separator Oil Ethane Content", "SalesGasC2Content",
     Stored::Number, Mode::Desc, kTab, 1, gasLeftLabel(5), gasLeft(5)},
    {"txtSTRUCTURE_SalesGasC3Content", "C3 Hydrocarbons:", "Separator Oil C3 Content", "SalesGasC3Content",
     Stored::Number, Mode::Desc, kTab, 1, gasLeftLabel(6), gasLeft(6)},
    {"txtSTRUCTURE_SalesGasiC4Content", "i-C4 Hydrocarbons:", "Separator Oil i-C4 Content", "SalesGasiC4Content",
     Stored::Number, Mode::Desc, kTab, 1, gasRightLabel(0), gasRight(0)},
    {"txtSTRUCTURE_SalesGasnC4Content", "n-C4 Hydrocarbons:", "Separator Oil n-C4 Content", "SalesGasnC4Content",
     Stored::Number, Mode::Desc, kTab, 1, gasRightLabel(1), gasRight(1)},
    {"txtSTRUCTURE_SalesGasiC5Content", "i-C5 Hydrocarbons:", "Separator Oil i-C5 Content", "SalesGasiC5Content",
     Stored::Number, Mode::Desc, kTab, 1, gasRightLabel(2), gasRight(2)},
    {"txtSTRUCTURE_SalesGasnC5Content", "n-C5 Hydrocarbons:", "Separator Oil n-C5 Content", "SalesGasnC5Content",
     Stored::Number, Mode::Desc, kTab, 1, gasRightLabel(3), gasRight(3)},
    {"txtSTRUCTURE_SalesGasC6Content", "C6 Hydrocarbons:", "Separator Oil C6 Content", "SalesGasC6Content",
     Stored::Number, Mode::Desc, kTab, 1, gasRightLabel(4), gasRight(4)},
    {"txtSTRUCTURE_SalesGasC7Content", "C7 Hydrocarbons:", "Separator Oil C7 Content", "SalesGasC7Content",
     Stored::Number, Mode::Desc, kTab, 1, gasRightLabel(5), gasRight(5)},
    {"txtSTRUCTURE_SalesGasC8Content", "C8+ Hydrocarbons:", "Separator Oil C8 Content", "SalesGasC8PlusContent",
     Stored::Number, Mode::Desc, kTab, 1, gasRightLabel(6), gasRight(6)},
    // Never typed in: the sales-gas check of End Edit & Save writes the sum into it.
    {"txtSTRUCTURE_SalesGasTotal", "Sales Gas Total:", "Sales Gas Composition Total", "SALES_GAS_TOTAL",
     Stored::Number, Mode::Never, kTab, 1, {4200, 4065, 2000, kRow}, {6250, 4020, 1200, kRow}},
};

bool isComposition(const Field& f) { return qstrncmp(f.column, "SalesGas", 8) == 0; }
bool isTotal(const Field& f) { return qstrcmp(f.column, "SALES_GAS_TOTAL") == 0; }

// The boxes that select their whole text when they get the focus.
const char* const kSelectAllOnFocus[] = {
    "txtSTRUCTURE_CmplxID", "txtSTRUCTURE_Area", "txtSTRUCTURE_Block", "txtSTRUCTURE_Name",
    "txtSTRUCTURE_LeaseNo", "txtSTRUCTURE_Lat", "txtSTRUCTURE_Lon", "txtSTRUCTURE_DistShore",
    "txtSTRUCTURE_WaterDepth", "txtSTRUCTURE_ProdOil", "txtSTRUCTURE_ProdNG", "txtSTRUCTURE_ThruOil",
    "txtSTRUCTURE_ThruNG", "txtSTRUCTURE_TotalFuelUsageNG", "txtSTRUCTURE_TotalFuelUsageGasoline",
    "txtSTRUCTURE_TotalFuelUsageDiesel", "txtSTRUCTURE_Comments"};

const char* const kExemptLists[] = {"cmbMinorSourceExempt", "cmbMinorSourceExemptWhat"};

QString name(const char* n) { return QString::fromLatin1(n); }

forms::Form& mainForm(Session& s) { return s.windows->mainForm(); }

QString shown(const QVariant& v, Stored stored) {
    return stored == Stored::Number ? NumberText(v) : v.toString();
}

QVariant stored(const forms::Control& c, Stored kind) {
    return kind == Stored::Number ? CtlNumericOrNull(c) : CtlValueOrNull(c);
}

// A stored list position the list does not have is an invalid property value.
void selectStoredPosition(forms::Control& list, const QVariant& v, int positionForNull) {
    const int position = v.isNull() ? positionForNull : v.toInt();
    if (position < -1 || position >= list.listCount())
        throw db::InvalidPropertyValueError();
    list.setListIndex(position);
}

}  // namespace

void BuildStructurePanel(forms::Form& f) {
    auto add = [&](Kind kind, const char* n, const char* parent, int page, Geometry g,
                   const char* caption = nullptr) -> forms::Control& {
        forms::Control& c = f.add(kind, name(n), name(parent));
        c.setPage(page);
        c.setGeometry(g);
        if (caption)
            c.setCaption(QString::fromUtf8(caption));
        return c;
    };

    // Page 0: the location fields above the activity frame and the (hidden) exemption frame,
    // which take the same place.
    add(Kind::Frame, kActivity, kTab, 0, {120, 2700, 8385, 3060}, "");
    forms::Control& descriptive = add(Kind::Frame, "fraStructureDescriptive", kTab, 0, {120, 2700, 8385, 3060}, "");
    descriptive.setVisible(false);
    add(Kind::Label, "lblSTRUCTURE_Production", kActivity, -1, {2100, 240, 1300, kRow}, "Production");
    add(Kind::Label, "lblSTRUCTURE_Throughput", kActivity, -1, {3500, 240, 1700, kRow}, "Total Throughput");
    add(Kind::Label, "lblSTRUCTURE_FuelUsage", kActivity, -1, {6700, 240, 1600, kRow}, "Total Fuel Usage");
    add(Kind::Label, "lblSTRUCTURE_CrudeOil", kActivity, -1, {120, 645, 1950, kRow}, "Crude Oil (bbl):");
    add(Kind::Label, "lblSTRUCTURE_NaturalGas", kActivity, -1, {120, 1065, 1950, kRow}, "Natural Gas (MMscf):");

    for (const Field& field : kFields) {
        if (field.label)
            add(Kind::Label, QByteArray("lbl").append(field.name + 3).constData(), field.parent, field.page,
                field.labelAt, field.label);
        forms::Control& box = add(Kind::TextBox, field.name, field.parent, field.page, field.boxAt);
        box.setTag(name(field.tag));
        if (field.stored == Stored::Comment)
            box.setMultiLine(true);
        if (field.mode == Mode::Never) {
            box.setLocked(true);
            box.setBackColor(LockedColor);
        }
    }

    forms::Control& frame1 = add(Kind::Frame, "Frame1", kActivity, -1, {5900, 1920, 2400, 700}, "");
    frame1.setVisible(false);
    add(Kind::CheckBox, "chkSTRUCTURE_Status", "Frame1", -1, {90, 240, 2280, kRow}, "No Emissions to Report");
    forms::Control& notice =
        add(Kind::Label, "lblNoEmissions", kActivity, -1, {5900, 1920, 2400, 500}, "No Emissions to Report");
    notice.setForeColor(0x0000FF);
    notice.setFontBold(true);
    notice.setVisible(false);

    add(Kind::Label, "lblMinorSourceExempt", "fraStructureDescriptive", -1, {120, 345, 3000, kRow},
        "Minor Source Exempt from Reporting:");
    forms::Control& exempt = add(Kind::ComboBox, "cmbMinorSourceExempt", "fraStructureDescriptive", -1,
                                 {3200, 300, 1000, kRow});
    exempt.setListItems({QStringLiteral("No"), QStringLiteral("Yes")});
    forms::Control& what = add(Kind::ComboBox, "cmbMinorSourceExemptWhat", "fraStructureDescriptive", -1,
                               {4400, 300, 2600, kRow});
    what.setTag(QStringLiteral("Minor Source Exempt from Reporting"));
    what.setListItems({QString(), QStringLiteral("Caisson"), QStringLiteral("Living Quarters"),
                       QStringLiteral("Wellhead Protector"), QStringLiteral("Other (describe in coments)")});
    exempt.onClick.push_back([&f] { cmbMinorSourceExempt_Click(f); });

    // Page 1: the heading of the composition.
    add(Kind::Label, "lbl_SalesGasComp", kTab, 1, {240, 540, 4000, kRow}, "Sales Gas Composition (mole %)");

    // Page 2: the relationships list and its button, which no procedure fills or handles.
    add(Kind::ListView, "lvwSURVEY_Relationships", kTab, 2, {240, 540, 8100, 5220});
    add(Kind::Button, "cmdEditRelationship", kTab, 2, {6600, 5880, 1800, 375}, "Edit Relationship");

    // Page 3: the findings.
    add(Kind::Label, "lblSTRUCTURE_QCResults", kTab, 3, {240, 540, 2000, kRow}, "QC Results");
    add(Kind::Label, "lblSTRUCTURE_QCDate", kTab, 3, {4400, 540, 4000, kRow}, "Date of Last QC:  0/0/00");
    forms::ListView& results = f.addList(QStringLiteral("lvwSTRUCTURE_QCResults"), name(kTab));
    results.setPage(3);
    results.setGeometry({240, 900, 8100, 4860});
    results.setColumns({QStringLiteral("Error Source"), QStringLiteral("Error Description"),
                        QStringLiteral("Operator Comment")},
                       {2300, 3300, 2250});

    for (const char* n : kSelectAllOnFocus) {
        f[name(n)].onGotFocus.push_back([&f] {
            if (forms::Control* active = f.activeControl())
                SelectAllText(*active);
        });
    }
}

void cmbMinorSourceExempt_Click(forms::Form& f) {
    if (f[QStringLiteral("cmbMinorSourceExempt")].text() == QLatin1String("No"))
        f[QStringLiteral("cmbMinorSourceExemptWhat")].setListIndex(0);
}

void InitializeStructureFrame(Session& s) {
    try {
        forms::Form& f = mainForm(s);
        f[QStringLiteral("chkSTRUCTURE_Status")].setValue(0);
        for (const Field& field : kFields)
            if (field.mode != Mode::Never || isTotal(field))
                f[name(field.name)].setText(QString());
        const bool desc = s.EditMode != QLatin1String("ACTV");
        forms::Control& addEquip = f[QStringLiteral("cmdSTRUCTURE_AddEquip")];
        addEquip.setVisible(desc);
        addEquip.setEnabled(desc);
        forms::Control& tabs = f[name(kTab)];
        tabs.setTabEnabled(1, desc);
        tabs.setTabEnabled(2, false);
        f[name(kActivity)].setVisible(!desc);
        if (!desc)
            f[QStringLiteral("fraStructureDescriptive")].setVisible(false);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void LoadStructureFrame(Session& s) {
    forms::Form& f = mainForm(s);
    if (!MoveToStructureRecords(s, s.CurrentLocation)) {
        MsgBox(s, QStringLiteral("Structure record not found"));
        return;
    }
    try {
        const bool actv = s.EditMode == QLatin1String("ACTV");
        db::Recordset& pd = *s.rs.rsPD;
        for (const Field& field : kFields) {
            if (field.mode == Mode::Actv)
                continue;
            const QVariant v = pd.value(name(field.column));
            if (!v.isNull())
                f[name(field.name)].setText(shown(v, field.stored));
        }
        // Selecting in the first list may select the empty item of the second; the second's
        // own value is set after it.
        selectStoredPosition(f[QStringLiteral("cmbMinorSourceExempt")], pd.value(QStringLiteral("MINOR_SOURCE_EXEMPT")), 0);
        selectStoredPosition(f[QStringLiteral("cmbMinorSourceExemptWhat")],
                             pd.value(QStringLiteral("MINOR_SOURCE_EXEMPT_WHAT")), -1);

        forms::Control& notice = f[QStringLiteral("lblNoEmissions")];
        if (actv) {
            db::Recordset& pa = *s.rs.rsPA;
            const QVariant status = pa.value(QStringLiteral("STATUS"));
            const bool inactive = status.toString() == QLatin1String("I");
            f[QStringLiteral("chkSTRUCTURE_Status")].setValue(inactive ? 1 : 0);
            notice.setVisible(inactive);
            for (const Field& field : kFields) {
                if (field.mode != Mode::Actv)
                    continue;
                QVariant v = pa.value(name(field.column));
                if (field.stored == Stored::Comment)
                    v = NullToEmptyStr(v);
                if (!v.isNull())
                    f[name(field.name)].setText(shown(v, field.stored));
            }
        } else {
            notice.setVisible(false);
        }
        LoadStructureQCResults(s);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void LockStructureFrame(Session& s) {
    try {
        forms::Form& f = mainForm(s);
        forms::Control& frame = f[QStringLiteral("fraStructure")];
        frame.setCaption(QStringLiteral("Structure"));
        frame.setFontItalic(false);
        frame.setForeColor(forms::colors::Black);
        for (const Field& field : kFields) {
            forms::Control& box = f[name(field.name)];
            box.setLocked(true);
            box.setBackColor(LockedColor);
        }
        for (const char* n : kExemptLists) {
            f[name(n)].setLocked(true);
            f[name(n)].setBackColor(LockedColor);
        }
        forms::Control& results = f[QStringLiteral("lvwSTRUCTURE_QCResults")];
        results.setEnabled(true);
        results.setBackColor(LockedColor);
        f[QStringLiteral("Frame1")].setVisible(false);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void UnlockStructureFrame(Session& s) {
    try {
        forms::Form& f = mainForm(s);
        const bool actv = s.EditMode == QLatin1String("ACTV");
        forms::Control& frame = f[QStringLiteral("fraStructure")];
        frame.setCaption(QStringLiteral("Structure - EDIT DATA"));
        frame.setFontItalic(true);
        frame.setForeColor(forms::colors::DarkRed);
        if (actv) {
            f[QStringLiteral("lblNoEmissions")].setVisible(false);
            f[QStringLiteral("Frame1")].setVisible(true);
            f[QStringLiteral("chkSTRUCTURE_Status")].setEnabled(true);
        } else {
            for (const char* n : kExemptLists) {
                f[name(n)].setLocked(false);
                f[name(n)].setBackColor(EditableColor);
            }
        }
        f[QStringLiteral("lvwSTRUCTURE_QCResults")].setEnabled(true);
        for (const Field& field : kFields) {
            if (field.mode == Mode::Never)
                continue;
            forms::Control& box = f[name(field.name)];
            const bool editable = (field.mode == Mode::Actv) == actv;
            if (isComposition(field) && !editable)
                continue;   // the composition keeps its look outside Description Edit Mode
            box.setLocked(!editable);
            box.setBackColor(editable ? EditableColor : LockedColor);
        }
        if (!actv) {
            f[QStringLiteral("lvwSTRUCTURE_QCResults")].setBackColor(EditableColor);
            f[QStringLiteral("cmdSTRUCTURE_AddEquip")].setEnabled(false);
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void SaveStructureFrame(Session& s) {
    forms::Form& f = mainForm(s);
    if (!MoveToStructureRecords(s, s.CurrentLocation)) {
        MsgBox(s, QStringLiteral("Record not found"));
        s.CancelFlag = true;
        return;
    }
    const bool actv = s.EditMode == QLatin1String("ACTV");
    db::Recordset* rs = actv ? s.rs.rsPA.get() : s.rs.rsPD.get();
    try {
        if (!s.Db)
            throw db::DatabaseClosedError();
        // The row and the status of the month's equipment are written together or not at all.
        db::Transaction tx(*s.Db);
        db::PendingEdit edit(*rs);
        for (const Field& field : kFields) {
            if ((field.mode == Mode::Actv) != actv)
                continue;
            if (field.mode == Mode::Never && !isTotal(field))
                continue;   // the IDs are never written
            edit.setValue(name(field.column), stored(f[name(field.name)], field.stored));
        }
        if (actv) {
            const bool inactive = f[QStringLiteral("chkSTRUCTURE_Status")].value() == 1;
            edit.setValue(QStringLiteral("STATUS"), inactive ? QStringLiteral("I") : QStringLiteral("A"));
            edit.update();
            SetFUGStatusFromStructure(s);
            // Clearing the box reactivates nothing: the equipment months keep their status.
            if (inactive)
                SetEquipStatusFromStructure(s, s.CurrentSAKey);
        } else {
            edit.setValue(QStringLiteral("MINOR_SOURCE_EXEMPT"), f[QStringLiteral("cmbMinorSourceExempt")].listIndex());
            edit.setValue(QStringLiteral("MINOR_SOURCE_EXEMPT_WHAT"),
                          f[QStringLiteral("cmbMinorSourceExemptWhat")].listIndex());
            edit.update();
        }
        tx.commit();
    } catch (const std::exception& e) {
        s.CancelFlag = true;
        ShowErrorMessage(s, e);
    }
}

void ClearStructureEquipSumQC(Session& s, TreeLocation& loc) {
    forms::Form& f = mainForm(s);
    for (const char* n : {"txtSTRUCTURE_TotalFuelUsageDiesel", "txtSTRUCTURE_TotalFuelUsageGasoline",
                          "txtSTRUCTURE_TotalFuelUsageNG"})
        ClearQCRecordIfDesc(s, loc, f[name(n)].tag(), QStringLiteral("Value exceeded by equipment sum"));
}

void InstallStructurePanel(MainWindow& w, Session& s) {
    BuildStructurePanel(w.form());
    w.frames().adoptPanel(QStringLiteral("STRUCTURE"), std::make_unique<StructurePanel>(s));
    s.panelQC[QStringLiteral("STRUCTURE")] = {[&s](TreeLocation& loc) { QCStructure(s, loc); },
                                              [&s] { LoadStructureQCResults(s); }};
}

}  // namespace tulve
