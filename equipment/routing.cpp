/*
 * Builds a routing type's screen parts from one RoutingGroup: the destination and receiver lists
 * and the boxes, the enabling rules, the load steps and the check rows. Every control name and
 * step name comes from the group's suffix, so the tables and the RoutedScreen hooks meet only by
 * equal strings. RoutedScreen keeps a reference to the group, which must outlive the screen. Its
 * hooks fill the receiver list before the receiver's rule and at the fill load step, and run the
 * receiver's check step with its repair.
 */
#include "equipment/routing.h"

#include "core/equipment_records.h"
#include "core/field_checks.h"
#include "core/qc_store.h"
#include "core/session.h"

namespace tulve {

namespace {

// Conditions compare the shown text with these strings, so the list items and the conditions must
// be spelled alike.
const QString kVentedLocally = QStringLiteral("Vented Locally");
const QString kFlaredLocally = QStringLiteral("Flared Locally");
const QString kVentedRemotely = QStringLiteral("Vented Remotely");
const QString kFlaredRemotely = QStringLiteral("Flared Remotely");
const QString kRoutedToSystem = QStringLiteral("Routed to System");

QString ruleName(const RoutingGroup& g) {
    return QStringLiteral("Set") + g.suffix + QStringLiteral("EmisDestFields");
}

QString fillStep(const RoutingGroup& g) {
    return QStringLiteral("Fill") + g.suffix + QStringLiteral("VentedToIDList");
}

QString receiverStep(const RoutingGroup& g) {
    return QStringLiteral("Check") + g.suffix + QStringLiteral("VentedToID");
}

QString boxName(const RoutingGroup& g, const RoutingBox& b) {
    return QStringLiteral("txt") + g.suffix + QLatin1Char('_') + b.name;
}

// Maps a box's use to a test of the destination text. Unrouted is a negation, so a blank list or a
// typed text that is no item counts as unrouted.
Condition uses(const RoutingGroup& g, RoutingUse use) {
    const QString list = RoutingDestination(g);
    switch (use) {
    case RoutingUse::Local:
        return Condition::ShowsOneOf(list, {kVentedLocally, kFlaredLocally});
    case RoutingUse::VentedLocally:
        return Condition::Shows(list, kVentedLocally);
    case RoutingUse::FlaredLocally:
        return Condition::Shows(list, kFlaredLocally);
    case RoutingUse::Unrouted:
        return !Condition::ShowsOneOf(list, {kVentedRemotely, kFlaredRemotely, kRoutedToSystem});
    }
    // Reached only for a value outside the enum.
    return {};
}

Condition remote(const RoutingGroup& g) {
    return Condition::ShowsOneOf(RoutingDestination(g), {kVentedRemotely, kFlaredRemotely});
}

// When the enabling opens the boxes of a use: as the check uses them, or, for a type whose
// unchosen destination opens the local boxes, whenever the destination is neither remote nor
// "Routed to System".
Condition opens(const RoutingGroup& g, RoutingUse use) {
    // Only Local is widened here; VentedLocally and FlaredLocally boxes still open on their exact
    // item alone.
    if (g.unchosenOpensLocalBoxes && use == RoutingUse::Local)
        return !Condition::ShowsOneOf(RoutingDestination(g), {kVentedRemotely, kFlaredRemotely, kRoutedToSystem});
    return uses(g, use);
}

}  // namespace

// Each entry is name, Tag, column, caption, unit, use, min, max. For example the outlet height
// serves both local destinations within -30 to 100, and the combustion efficiency serves "Flared
// Locally" within 50 to 99.9.
std::vector<RoutingBox> RoutingGroup::StorageTankBoxes() {
    return {
        {QStringLiteral("ExhaustOutletHgt"), QStringLiteral("Ventilation Outlet Height"), QStringLiteral("EXH_OUT_HGT"),
         QStringLiteral("Outlet Height:"), QStringLiteral("ft above msl"), RoutingUse::Local, -30, 100},
        {QStringLiteral("ExhaustOutletInnerDiam"), QStringLiteral("Ventilation Outlet Inner Diameter"),
         QStringLiteral("EXH_OUT_INNER_DIAM"), QStringLiteral("Outlet Inner Diameter:"), QStringLiteral("in"),
         RoutingUse::Local, 2, 36},
        {QStringLiteral("ExhaustOutletExitVel"), QStringLiteral("Ventilation Exit Velocity"),
         QStringLiteral("EXH_OUT_EXIT_VEL"), QStringLiteral("Exit Velocity:"), QStringLiteral("ft/s"), RoutingUse::Local,
         0, 1100},
        {QStringLiteral("ExhaustOutletExitT"), QStringLiteral("Ventilation Exit Temperature"),
         QStringLiteral("EXH_OUT_EXIT_TEMP"), QStringLiteral("Exit Temperature:"), QStringLiteral("\u00B0F"),
         RoutingUse::VentedLocally, 50, 1100},
        {QStringLiteral("ExhaustOutletAngle"), QStringLiteral("Ventilation Outlet Orientation"),
         QStringLiteral("EXH_OUT_ANGLE"), QStringLiteral("Outlet Orientation:"), QStringLiteral("degrees"),
         RoutingUse::Local, 0, 180},
        {QStringLiteral("FlareFeedRate"), QStringLiteral("Flare Feed Rate"), QStringLiteral("FLA_FEED_RATE"),
         QStringLiteral("Flare Feed Rate:"), QStringLiteral("scf/hr"), RoutingUse::FlaredLocally, 0, 10000},
        {QStringLiteral("FlareCombustionT"), QStringLiteral("Combustion Temperature"), QStringLiteral("FLA_COMBUST_TEMP"),
         QStringLiteral("Combustion Temperature:"), QStringLiteral("\u00B0F"), RoutingUse::FlaredLocally, 1400, 2000},
        {QStringLiteral("FlareEfficiency"), QStringLiteral("Combustion Efficiency"), QStringLiteral("FLA_EFFIC"),
         QStringLiteral("Combustion Efficiency:"), QStringLiteral("%"), RoutingUse::FlaredLocally, 50, 99.9},
    };
}

// Parallel to the items built in RoutingFields: with routedToSystem, "Routed to System" is item 4
// and stores "RS".
QStringList RoutingDestinationCodes(const RoutingGroup& g) {
    QStringList codes{QStringLiteral("VL"), QStringLiteral("FL"), QStringLiteral("VR"), QStringLiteral("FR")};
    if (g.routedToSystem)
        codes << QStringLiteral("RS");
    return codes;
}

QString RoutingDestination(const RoutingGroup& g) {
    return QStringLiteral("cmb") + g.suffix + QStringLiteral("_GasesVentOrFlare");
}

QString RoutingReceiver(const RoutingGroup& g) {
    return QStringLiteral("cmb") + g.suffix + QStringLiteral("_VentedToID");
}

std::vector<ScreenField> RoutingFields(const RoutingGroup& g) {
    QStringList items{kVentedLocally, kFlaredLocally, kVentedRemotely, kFlaredRemotely};
    if (g.routedToSystem)
        items << kRoutedToSystem;
    std::vector<ScreenField> fields;
    // Destination at firstRow, receiver below it, then one box per row. With firstRow 3 and eight
    // boxes, the boxes take rows 5 to 12.
    fields.push_back({.bound = {.control = RoutingDestination(g), .kind = forms::Kind::ComboBox,
                                .caption = QStringLiteral("Emissions Destination"), .tag = g.destinationTag,
                                .column = QStringLiteral("EMIS_DEST"), .stored = Stored::Code, .items = items,
                                .codes = RoutingDestinationCodes(g), .page = g.page}, .place = {g.column, g.firstRow},
                      .boxWidth = g.listWidth});
    // Its items are filled at run time by FillVentedToIDList, and the converter stores the chosen
    // receiver as text.
    fields.push_back({.bound = {.control = RoutingReceiver(g), .kind = forms::Kind::ComboBox,
                                .caption = QStringLiteral("Remote Vent/Flare ID:"), .tag = g.receiverTag,
                                .column = QStringLiteral("SENT_TO_ID"), .stored = Stored::Text,
                                .converter = &converters::ReceiverReference(), .page = g.page},
                      .place = {g.column, g.firstRow + 1}, .boxWidth = g.listWidth, .runTimeItems = true});
    int row = g.firstRow + 2;
    for (const RoutingBox& b : g.boxes)
        fields.push_back({.bound = {.control = boxName(g, b), .caption = b.caption, .unit = b.unit, .tag = b.tag,
                                    .column = b.column, .stored = Stored::Number, .page = g.page},
                          .place = {g.column, row++}});
    return fields;
}

ScreenLabel RoutingReceiverNote(const RoutingGroup& g, forms::Geometry at) {
    return {.name = QStringLiteral("lbl") + g.suffix + QStringLiteral("_VentedToIDNote"),
            .caption = QStringLiteral("(selected from current structure)"),
            .page = g.page,
            .at = at};
}

std::vector<EnablingRule> RoutingRules(const RoutingGroup& g) {
    // All of them are one procedure, Set<T>EmisDestFields, which the receiver's rule begins by
    // filling the receiver list.
    const QString name = ruleName(g);
    std::vector<EnablingRule> rules;
    // Every rule shares one name, so beforeRule tells this one apart by its receiver control
    // before filling the list.
    rules.push_back({.name = name,
                     .controls = {RoutingReceiver(g)},
                     .when = remote(g),
                     .changes = g.receiverChanges,
                     .off = g.receiverEmptiedWhenClosed ? EnablingRule::WhenOff::Empty : EnablingRule::WhenOff::Keep,
                     .onChoice = g.onChoice,
                     .hooks = true,
                     .onlyIn = g.rulesOnlyIn});
    // One rule per use that has boxes. With the storage tank's boxes, Local gets four,
    // VentedLocally one and FlaredLocally three. Unrouted gets none and is dropped.
    for (RoutingUse use : {RoutingUse::Local, RoutingUse::VentedLocally, RoutingUse::FlaredLocally, RoutingUse::Unrouted}) {
        EnablingRule r{.name = name, .when = opens(g, use), .changes = g.boxChanges, .onChoice = g.onChoice,
                       .onlyIn = g.rulesOnlyIn};
        for (const RoutingBox& b : g.boxes)
            if (b.use == use)
                r.controls << boxName(g, b);
        if (!r.controls.isEmpty())
            rules.push_back(std::move(r));
    }
    return rules;
}

std::vector<LoadStep> RoutingLoadSteps(const RoutingGroup& g) {
    // The list is filled before the stored receiver is shown, so that the receiver is shown
    // against the list of the current destination.
    return {{LoadStep::What::Hook, fillStep(g)}, {LoadStep::What::Field, RoutingReceiver(g)}};
}

CheckGroup RoutingChecks(const RoutingGroup& g) {
    CheckGroup checks{QStringLiteral("Check") + g.suffix + QStringLiteral("EmisDest")};
    const FieldCheck destination{.control = RoutingDestination(g), .rule = Rule::Required};
    const FieldCheck receiver{.bothModes = g.checkBothModes,
                              .control = RoutingReceiver(g),
                              .rule = Rule::Hook,
                              .when = remote(g),
                              .hook = receiverStep(g)};
    // Without a required destination only the receiver step remains, and the receiverFirst order
    // no longer matters.
    if (!g.destinationRequired)
        checks.rows = {receiver};
    else if (g.receiverFirst)
        checks.rows = {receiver, destination};
    else
        checks.rows = {destination, receiver};
    // Rows follow checkOrder, not screen order. A name that matches no box adds nothing, a box
    // missing from checkOrder is never checked, and a repeated name checks its box twice.
    for (const QString& n : g.checkOrder) {
        for (const RoutingBox& b : g.boxes) {
            if (b.name != n)
                continue;
            // Uses uses(), not opens(), so a type with unchosenOpensLocalBoxes still checks the
            // local boxes only for a local destination.
            checks.rows.push_back({.bothModes = g.checkBothModes, .control = boxName(g, b), .rule = Rule::RequiredRange,
                                   .min = b.min, .max = b.max, .when = uses(g, b.use), .off = g.boxOff});
        }
    }
    return checks;
}

RoutedScreen::RoutedScreen(Session& s, const EquipmentScreenType& type, const RoutingGroup& routing)
    : EquipmentScreen(s, type), routing_(routing) {}

void RoutedScreen::FillVentedToIDList() {
    // Reads the destination currently shown to choose what to offer in the receiver list.
    FillRemoteRoutingCombo(s_, control(RoutingDestination(routing_)), control(RoutingReceiver(routing_)));
}

void RoutedScreen::beforeRule(const EnablingRule& r) {
    // Only the receiver's rule triggers the fill, because the box rules share its name.
    if (r.name == ruleName(routing_) && r.controls.contains(RoutingReceiver(routing_)))
        FillVentedToIDList();
}

void RoutedScreen::loadStep(const QString& step) {
    if (step == fillStep(routing_))
        FillVentedToIDList();
}

bool RoutedScreen::checkHook(const FieldCheck& check, const QcTarget& at) {
    // A hook of another step is not handled here and yields false.
    if (check.hook != receiverStep(routing_))
        return false;
    forms::Control& receiver = control(RoutingReceiver(routing_));
    // True when the receiver is blank; CheckFieldRequired files or clears the finding itself.
    const bool blank = CheckFieldRequired(s_, at, receiver);
    // Only the equipment that End Edit & Save is about to store is repaired: its screen is
    // the one shown. A check out of sight (a structure's QC) only files the finding, and so
    // does the save of a month, which stores no description to repair.
    if (!blank || !routing_.repair || !at.SavingOnExit || !screen().isVisible() || activity())
        return blank;
    // Reached only while saving the shown equipment with a blank receiver, so the destination is
    // remote here.
    forms::Control& destination = control(RoutingDestination(routing_));
    // Any remote text other than "Vented Remotely" is taken as "Flared Remotely", the only other
    // remote item.
    const bool vent = destination.text() == kVentedRemotely;
    MsgBox(s_, vent ? QStringLiteral("No Vent ID given. Changing Ventilation to Vented Locally")
                    : QStringLiteral("No Flare ID given. Changing Ventilation to Flared Locally"));
    // The box rows that follow read this new text, so the local boxes are tested in this same run.
    destination.setText(vent ? kVentedLocally : kFlaredLocally);
    // The record saved next routes locally: its receiver has nothing to report.
    ClearQCRecord(s_, at, receiver.tag());
    // The receiver loses its red colour and false is returned, since no finding remains for it.
    SetQCBackColor(at, false, receiver);
    return false;
}

}  // namespace tulve
