#pragma once

// The checks of the inventory QA run as data: one table per checker, each row a check with the
// two fixed texts its findings carry (FieldID and FieldDesc) as the agency reads them, typing
// errors included. The engine (check_engine.h) runs the rows; the run (inventory_qa.h) walks
// the rows of the inventory and hands each to its checker's table.

#include <QString>
#include <QStringList>

#include <vector>

namespace tulve::qa {

// The messages of the checks.
inline constexpr const char* kRequiredFieldLeftBlank = "Required field left blank";
inline constexpr const char* kCompositionNot100 = "Sum of gas composition fields <> 100%.";
inline constexpr const char* kAllComponentsBlank = "All components are blank.";
inline constexpr const char* kControlDeviceWithoutEfficiencies =
    "Control device identified - but no efficiencies given..";
inline constexpr const char* kEfficienciesWithoutControlDevice =
    "No control device identified - but  efficiencies given.";
inline constexpr const char* kMissingEquipment = "Equipment records are missing for platform";

// The row a check reads: the checked thing's monthly row (EA_<type>, PA_PLATFORM_ACTV) or its
// description row (ED_<type>, PD_PLATFORM_DESC, CO_COMPANY).
enum class RowOf { Monthly, Description };

enum class Kind {
    Required,           // a Null value gives "Required field left blank"
    RequiredScreened,   // the same; a filled value that reads as a number goes to the outlier hook
    ControlDevice,      // OTH_CTRL_DEVICE against the sum of its efficiencies (two messages)
    CompositionSum,     // the single-precision sum of the columns is not exactly 100
    ComponentTotal,     // the single-precision sum of the columns is 0
};

// One term of a condition on the description row: a code equal to a text (a Null code is
// equal to nothing), a Yes/No that is True (a Null counts as False), a Yes/No that is False
// (a Null is not False), or one that is not False (True or Null).
enum class Test { Is, IsTrue, IsFalse, IsNotFalse };
struct Term {
    const char* column;
    Test test;
    const char* text = nullptr;   // for Test::Is
};
// A condition: any of its alternatives, each holding when all its terms do. No alternative:
// the check always runs.
using Condition = std::vector<std::vector<Term>>;

struct Check {
    RowOf row;
    const char* column;        // the checked column; empty for the sums and the control-device rule
    const char* fieldId;
    const char* fieldDesc;
    Kind kind = Kind::Required;
    Condition when = {};
    // The columns of a sum, in the order they are added; for the control-device rule the
    // Yes/No column first, then the efficiencies.
    std::vector<const char*> columns = {};
    const char* message = kRequiredFieldLeftBlank;   // the control-device rule has its own two
};

// What a checker walks.
enum class Walk {
    Operator,     // every CO_COMPANY row
    Structure,    // every PA_PLATFORM_ACTV row of an active month, with its structure's row
    Equipment,    // every EA_<type> row of an active equipment month, with its rows
    Described,    // every ED_<type> row (a type described only): month 99, year 9999
};

struct Checker {
    QString name;   // "QCInvenBOI"
    Walk walk;
    QString typeCode;   // the equipment type, empty for the operator and structure checkers
    QString monthlyTable;       // empty when there is none
    QString descriptionTable;
    std::vector<Check> checks;
};

// Every checker in the run's order: the operator, the structures, then the sixteen equipment
// types in the type table's QA order.
const std::vector<Checker>& QaCheckers();

// The columns a checker's checks read from one of its rows, in the order they first appear,
// conditions included, each once.
QStringList ColumnsRead(const Checker& checker, RowOf row);

}  // namespace tulve::qa
