#pragma once

// Vent and flare routing, shared by every type that says where its vapour goes: the storage
// tank, the loading operation, the losses from flashing and the pneumatic pump now; the amine
// unit and glycol dehydrator next.
//
// A destination list (`cmb<T>_GasesVentOrFlare`, stored in EMIS_DEST as "VL", "FL", "VR", "FR",
// and "RS" for types that offer "Routed to System"), a receiver list (`cmb<T>_VentedToID`,
// stored in SENT_TO_ID as "VEN" or "FLA" followed by the receiver's equipment ID) that offers
// the cold vents or combustion flares of the equipment's own structure, and the outlet and
// flare boxes whose use depends on the destination. What a type gives:
// - its suffix, page and place on the page's grid;
// - whether its list offers "Routed to System";
// - the Tags of the two lists and the eight boxes (names, Tags, columns, captions, units,
//   ranges), in screen order, and the order in which the check tests them;
// - whether the check tests the receiver before the destination, and whether a blank remote
//   receiver is repaired at End Edit & Save.
// Its module then derives from RoutedScreen, which fills the receiver list (on a choice of
// destination while editing, at the description unlock and as a load step) and does the
// receiver step of the check with its repair.
//
// The enabling (Description Edit Mode unlock, and a choice of destination while editing): a
// remote destination opens the receiver; a local one opens the outlet boxes, "Vented Locally"
// also the exit temperature and "Flared Locally" the three flare boxes; nothing chosen closes
// them all. Closed boxes keep their values and are stored as shown. A type may close by
// locking instead of disabling, empty the receiver it closes, open the local boxes while
// nothing is chosen (so that only a remote destination and "Routed to System" close them),
// and apply the enabling on a choice while browsing too, in one edit mode only.
//
// The check Check<T>EmisDest runs in Description Edit Mode only: the destination is required;
// a remote destination requires a receiver (a local one removes its finding); each box that
// applies to the destination shown is required and in range, one that does not loses its
// finding (or, for a type that says so, keeps it). The destination is read anew for every box,
// so after a repair the local boxes are tested in the same run.
//
// The repair: when the receiver of a remote destination is blank while End Edit & Save checks
// the very equipment it is about to save (its screen is the one shown), the message "No Vent
// ID given. Changing Ventilation to Vented Locally" (or "No Flare ID given. Changing
// Ventilation to Flared Locally") is shown, the destination becomes the local one, and the
// receiver's finding is cleared, since the record saved next routes locally. Any other QC
// (the QC command, a structure's or survey's QC) only files the finding.

#include "equipment/engine.h"

namespace tulve {

// Which destinations a routing box serves. Unrouted: every destination but a remote one and
// "Routed to System", none and a typed text included.
enum class RoutingUse { Local, VentedLocally, FlaredLocally, Unrouted };

struct RoutingBox {
    QString name;   // the control's name without "txt" and the suffix: "ExhaustOutletHgt"
    QString tag;
    QString column;
    QString caption;
    QString unit;
    RoutingUse use = RoutingUse::Local;
    double min = 0;
    double max = 0;
};

struct RoutingGroup {
    QString suffix;   // the control names' infix: "STO"
    bool routedToSystem = false;   // the list's fifth item "Routed to System" ("RS")
    QString destinationTag = QStringLiteral("Emissions Destination");
    QString receiverTag = QStringLiteral("Low Pressure Vent/Flare ID");
    // The eight boxes in screen order (the storage tank's by default) and the order of the
    // check by box name.
    std::vector<RoutingBox> boxes = StorageTankBoxes();
    QStringList checkOrder = {QStringLiteral("ExhaustOutletHgt"),    QStringLiteral("ExhaustOutletInnerDiam"),
                              QStringLiteral("ExhaustOutletExitVel"), QStringLiteral("ExhaustOutletAngle"),
                              QStringLiteral("ExhaustOutletExitT"),  QStringLiteral("FlareFeedRate"),
                              QStringLiteral("FlareCombustionT"),    QStringLiteral("FlareEfficiency")};
    bool receiverFirst = false;   // the check tests the receiver before the destination
    bool repair = true;           // a blank remote receiver is repaired at End Edit & Save
    bool destinationRequired = true;   // the check requires a destination
    bool checkBothModes = false;       // the check runs in Activity Edit Mode too
    // How the enabling changes the receiver and the boxes, whether a closed receiver loses its
    // choice, when a choice of destination applies it, and the one edit mode it acts in.
    EnablingRule::Changes receiverChanges = EnablingRule::Changes::Enabled;
    EnablingRule::Changes boxChanges = EnablingRule::Changes::Enabled;
    bool receiverEmptiedWhenClosed = false;
    EnablingRule::OnChoice onChoice = EnablingRule::OnChoice::WhileEditing;
    std::optional<FieldMode> rulesOnlyIn{};
    // What the check does to a box's finding while the destination does not use the box.
    FieldCheck::WhenOff boxOff = FieldCheck::WhenOff::ClearFinding;
    // The enabling opens the boxes of a local destination also while nothing is chosen (or a
    // text that is no item is shown): only a remote destination and "Routed to System" close
    // them. The check still tests them for a local destination only.
    bool unchosenOpensLocalBoxes = false;
    // Where the group sits: the page, the grid column of the lists (the boxes follow one row
    // each in the same column) and the row of the destination.
    int page = 1;
    int column = 0;
    int firstRow = 0;
    int listWidth = 2400;

    // The storage tank's boxes, Tags and ranges, in screen order.
    static std::vector<RoutingBox> StorageTankBoxes();
};

// The destination codes of the list's items, in list order.
QStringList RoutingDestinationCodes(const RoutingGroup& g);
// "cmb<T>_GasesVentOrFlare", "cmb<T>_VentedToID".
QString RoutingDestination(const RoutingGroup& g);
QString RoutingReceiver(const RoutingGroup& g);

// The fields: destination, receiver, then the boxes.
std::vector<ScreenField> RoutingFields(const RoutingGroup& g);
// The note "(selected from current structure)" beside the receiver.
ScreenLabel RoutingReceiverNote(const RoutingGroup& g, forms::Geometry at);
// Set<T>EmisDestFields, one rule per set of boxes; the receiver's rule fills the list first.
std::vector<EnablingRule> RoutingRules(const RoutingGroup& g);
// The load steps that fill the receiver list and then show the stored receiver; they follow
// the steps that load the destination.
std::vector<LoadStep> RoutingLoadSteps(const RoutingGroup& g);
// Check<T>EmisDest up to the boxes; a type appends its control-technology steps.
CheckGroup RoutingChecks(const RoutingGroup& g);

// The module of a routing type: the engine with the receiver list and the receiver's check.
// A type that needs hooks of its own overrides them and calls these.
class RoutedScreen : public EquipmentScreen {
public:
    RoutedScreen(Session& s, const EquipmentScreenType& type, const RoutingGroup& routing);

    // Fill<T>VentedToIDList: the structure's flares or vents for a remote destination, none
    // otherwise; the receiver shown stays chosen when the new list has it.
    void FillVentedToIDList();

protected:
    void beforeRule(const EnablingRule& r) override;
    void loadStep(const QString& step) override;
    bool checkHook(const FieldCheck& check, const QcTarget& at) override;

    const RoutingGroup& routing_;
};

}  // namespace tulve
