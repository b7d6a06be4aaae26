// Numbers beyond what double or single precision holds, typed into the number boxes of several
// kinds of check: End Edit & Save stores what the checks judged, files the finding of that
// value, and shows the stored value again as a number.
#include "tests/equipment/check_cases.h"

#include <limits>

namespace tulve {
namespace {

using test::EquipmentInventory;
using test::rangeFinding;

constexpr double kLargest = std::numeric_limits<double>::max();
const QString kExceedsThroughput = QStringLiteral("Value exceeds crude oil throughput for structure");
const QString kUnder0 = QStringLiteral("Value under minimum of 0");

struct LimitCase {
    const char* name;
    const char* code;
    bool monthly;
    test::Entries typed;
    const char* box;      // the box whose finding, stored value and text are checked
    const char* column;   // its column in ED_<code> or EA_<code>
    double stored;
    QString finding;      // the box's finding after the save's QC (none when empty)
    const char* shown;    // the box's text after the save
};

void PrintTo(const LimitCase& k, std::ostream* os) {
    *os << k.name;
}

class NumberLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(NumberLimits, AreStoredAsJudgedAndShownAsNumbers) {
    const LimitCase& k = GetParam();
    EquipmentInventory inv(QString::fromLatin1(k.code));
    inv.setStructureMonth("THRU_OIL", 1000);
    inv.start();
    inv.show(k.monthly);
    inv.press("cmdEdit");
    for (const auto& [box, text] : k.typed)
        inv.type(box, QString::fromLatin1(text));
    inv.press("cmdSaveExit");
    const QVariant stored = k.monthly ? inv.monthly(k.column) : inv.desc(k.column);
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored.toDouble(), k.stored);
    EXPECT_EQ(inv.finding(inv.c(k.box).tag()), k.finding);
    EXPECT_EQ(inv.c(k.box).text(), QString::fromLatin1(k.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberLimits,
    ::testing::Values(
        // A range.
        LimitCase{"RangeAboveDouble", "FLA", true, {{"txtFLA_VolFlared", "1e400"}}, "txtFLA_VolFlared", "VOL_FLARED",
                  kLargest, rangeFinding("0 to 20000"), "1.79769313486232e+308"},
        LimitCase{"RangeBelowMinusDouble", "FLA", true, {{"txtFLA_VolFlared", "-1e400"}}, "txtFLA_VolFlared",
                  "VOL_FLARED", -kLargest, rangeFinding("0 to 20000"), "-1.79769313486232e+308"},
        LimitCase{"RangeBelowDoublePrecision", "FLA", true, {{"txtFLA_VolFlared", "1e-400"}}, "txtFLA_VolFlared",
                  "VOL_FLARED", 0, {}, "0"},
        // A range, then the structure's total compared in single precision.
        LimitCase{"TotalAboveDouble", "STO", true, {{"txtSTO_Throughput", "1e400"}}, "txtSTO_Throughput", "THRUPUT",
                  kLargest, kExceedsThroughput, "1.79769313486232e+308"},
        LimitCase{"TotalAboveSingle", "STO", true, {{"txtSTO_Throughput", "1e39"}}, "txtSTO_Throughput", "THRUPUT", 1e39,
                  kExceedsThroughput, "1e+39"},
        LimitCase{"TotalBelowMinusDouble", "STO", true, {{"txtSTO_Throughput", "-1e400"}}, "txtSTO_Throughput",
                  "THRUPUT", -kLargest, rangeFinding("0 to 5000000"), "-1.79769313486232e+308"},
        LimitCase{"TotalBelowDoublePrecision", "STO", true, {{"txtSTO_Throughput", "1e-400"}}, "txtSTO_Throughput",
                  "THRUPUT", 0, {}, "0"},
        // A minimum compared in single precision.
        LimitCase{"MinimumAboveDouble", "FUG", false, {{"txtFUG_Valves", "1e400"}}, "txtFUG_Valves", "VALVES_QTY",
                  kLargest, {}, "1.79769313486232e+308"},
        LimitCase{"MinimumBelowMinusDouble", "FUG", false, {{"txtFUG_Valves", "-1e400"}}, "txtFUG_Valves", "VALVES_QTY",
                  -kLargest, kUnder0, "-1.79769313486232e+308"},
        LimitCase{"MinimumAboveSingle", "FUG", false, {{"txtFUG_Valves", "1e39"}}, "txtFUG_Valves", "VALVES_QTY", 1e39,
                  {}, "1e+39"},
        LimitCase{"MinimumBelowMinusSingle", "FUG", false, {{"txtFUG_Valves", "-1e39"}}, "txtFUG_Valves", "VALVES_QTY",
                  -1e39, kUnder0, "-1e+39"},
        // A box emptied first when it holds no number keeps a number this large.
        LimitCase{"EmptiedUnlessANumber", "DIE", false, {{"txtDIE_OperatingHP", "1e400"}}, "txtDIE_OperatingHP", "OP_HP",
                  kLargest, rangeFinding("5 to 3000"), "1.79769313486232e+308"},
        // A sum of two largest values, written into the total box.
        LimitCase{"SumAboveDouble", "AMI", false, {{"txtAMI_ConcMethane", "1e400"}, {"txtAMI_ConcEthane", "1e400"}},
                  "txtAMI_UNGConcTotal", "UNG_CONC_TOTAL", kLargest, rangeFinding("99.8 to 100"),
                  "1.79769313486232e+308"}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tulve
