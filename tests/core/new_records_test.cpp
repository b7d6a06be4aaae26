// The rules of the new-record dialogs and of the make-and-model lists, on the core alone: the
// import and the benchmark write structures, operators and lookup rows without a window.
#include "core/lookup_lists.h"
#include "core/operator_record.h"
#include "core/record_binding.h"
#include "core/record_fields.h"
#include "core/structures.h"
#include "tests/support/core_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tulve {
namespace {

using test::CoreFixture;

TEST(NewStructure, WritesTheStructureWithEveryMonth) {
    CoreFixture app;
    app.seedOperator(QStringLiteral("12345"), 3);
    // A structure already exists for complex 10001, so the new one is a second.
    app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 3);
    app.openDatabase();

    // The IDs and area arrive padded with blanks and are stored trimmed, and the new structure
    // becomes current.
    ASSERT_TRUE(AddNewStructure(app.s, QStringLiteral("12345"), QStringLiteral(" 10002 "), QStringLiteral("B "),
                                QStringLiteral(" EI"), QStringLiteral("100"), QStringLiteral("Bravo")));
    EXPECT_TRUE(app.dialogs.shown.empty()) << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    auto db = app.openDirect();
    const auto pd = db->query(QStringLiteral("SELECT PD_ID_AK, CMPLX_ID_NUM, STRUCT_NUM, Area, Name FROM "
                                             "PD_PLATFORM_DESC WHERE CMPLX_ID_NUM = '10002'"));
    ASSERT_EQ(pd.size(), 1u);
    EXPECT_EQ(pd[0][1].toString(), QStringLiteral("10002"));
    EXPECT_EQ(pd[0][2].toString(), QStringLiteral("B"));
    EXPECT_EQ(pd[0][3].toString(), QStringLiteral("EI"));
    EXPECT_EQ(app.s.nav.CurrentPDKey, pd[0][0].toInt());
    // One activity row for each month the operator was seeded with, 1 to 3 of 2017, each with
    // status A, in key order.
    const auto months = db->query(QStringLiteral("SELECT PA_MO, PA_YR, STATUS FROM PA_PLATFORM_ACTV WHERE PD_ID_AK = ? "
                                                 "ORDER BY SA_ID_AK"),
                                  {pd[0][0]});
    ASSERT_EQ(months.size(), 3u);
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(months[m][0].toInt(), m + 1);
        EXPECT_EQ(months[m][1].toInt(), 2017);
        EXPECT_EQ(months[m][2].toString(), QStringLiteral("A"));
    }
}

// The registration dialog's fields, filled in, on a form of the core's own.
void fillRegistration(forms::Form& f, const QString& company) {
    // Every registration field is added to the form before three of them are filled; the company
    // name carries blanks that are trimmed on saving.
    for (const BoundField& field : RegistrationFields())
        AddBoundField(f, field);
    f[QStringLiteral("txtUserID")].setText(company);
    f[QStringLiteral("txtUSER_Company")].setText(QStringLiteral("  Gulf Operator  "));
    f[QStringLiteral("txtUSER_Contact")].setText(QStringLiteral("Pat Doe"));
}

TEST(OperatorRecord, StoresTheOperatorAndTheYearTogether) {
    CoreFixture app;
    app.seedOperator(QStringLiteral("12345"), 4);
    app.openDatabase();

    forms::Form second(QStringLiteral("frmNewUser"), forms::FormStyle::Dialog);
    fillRegistration(second, QStringLiteral("54321"));
    // Saving for 2018 sets the session's year, starts its month count at 1, and writes both to
    // SYS_CONFIG along with the trimmed company row.
    ASSERT_TRUE(SaveOperatorRecord(app.s, second, 2018));
    EXPECT_EQ(app.s.inv().InvYear, 2018);
    EXPECT_EQ(app.s.inv().MaxMonth, 1);
    auto db = app.openDirect();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT CO_NAME FROM CO_COMPANY WHERE VESK_CO_NUM = '54321'")).toString(),
              QStringLiteral("Gulf Operator"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT sys_yr || '/' || SYS_MAX_MO FROM SYS_CONFIG")).toString(),
              QStringLiteral("2018/1"));

    // A refused operator row keeps the year as it was: one message, nothing written.
    app.dialogs.clear();
    forms::Form again(QStringLiteral("frmNewUser"), forms::FormStyle::Dialog);
    // 12345 is the operator already seeded, so this registration repeats an existing company.
    fillRegistration(again, QStringLiteral("12345"));
    EXPECT_FALSE(SaveOperatorRecord(app.s, again, 2019));
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_TRUE(app.dialogs.shown[0].text.startsWith(QStringLiteral("3022 ")))
        << app.dialogs.shown[0].text.toStdString();
    // Still only the seeded operator and 54321.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM CO_COMPANY")).toInt(), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT sys_yr || '/' || SYS_MAX_MO FROM SYS_CONFIG")).toString(),
              QStringLiteral("2018/1"));
}

TEST(LookupLists, ReadAndGrowOnlyTheirOwnTables) {
    CoreFixture app;
    app.seedOperator();
    app.openDatabase();

    // Two rows of listPRE that differ in every column.
    AppendLookupRow(app.s.inv(), QStringLiteral("listPRE"),
                    {{QStringLiteral("ServiceType"), QStringLiteral("PC")},
                     {QStringLiteral("Mfr"), QStringLiteral("Fisher")},
                     {QStringLiteral("Model"), QStringLiteral("4150")}});
    AppendLookupRow(app.s.inv(), QStringLiteral("listPRE"),
                    {{QStringLiteral("ServiceType"), QStringLiteral("LC")},
                     {QStringLiteral("Mfr"), QStringLiteral("Kimray")},
                     {QStringLiteral("Model"), QStringLiteral("PC-1")}});
    // The filter matches "pc" to "PC" regardless of case and returns only Fisher's make.
    const std::vector<QVariant> makes = LookupValues(app.s.inv(), QStringLiteral("listPRE"), QStringLiteral("Mfr"),
                                                     {{QStringLiteral("ServiceType"), QStringLiteral("pc")}});
    ASSERT_EQ(makes.size(), 1u);
    EXPECT_EQ(makes[0].toString(), QStringLiteral("Fisher"));
    // Every given column must match, again regardless of case.
    EXPECT_TRUE(LookupRowExists(
        app.s.inv(), QStringLiteral("listPRE"),
        {{QStringLiteral("Mfr"), QStringLiteral("KIMRAY")}, {QStringLiteral("Model"), QStringLiteral("pc-1")}}));
    // A row stored in listPRE is not found when listPNE is asked.
    EXPECT_FALSE(
        LookupRowExists(app.s.inv(), QStringLiteral("listPNE"), {{QStringLiteral("Mfr"), QStringLiteral("Kimray")}}));

    // Names outside the two tables and their columns never reach SQL.
    EXPECT_THROW(LookupValues(app.s.inv(), QStringLiteral("CO_COMPANY"), QStringLiteral("Mfr"), {}),
                 std::invalid_argument);
    // A column name carrying SQL text throws, just as an unknown table does.
    EXPECT_THROW(LookupRowExists(app.s.inv(), QStringLiteral("listPNE"), {{QStringLiteral("Mfr = Mfr OR 1"), 1}}),
                 std::invalid_argument);
    // Appending a column from another table throws as well.
    EXPECT_THROW(AppendLookupRow(app.s.inv(), QStringLiteral("listPNE"),
                                 {{QStringLiteral("CO_NAME"), QStringLiteral("x")}}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace tulve
