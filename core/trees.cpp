#include "core/trees.h"

#include "core/data_store.h"
#include "core/key_search.h"
#include "core/location.h"
#include "core/startup.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace tulve {

namespace {

const QString kRefusedText =
    QStringLiteral("Sorry, cannot proceed without User Information - TULVE is shutting down now...");

forms::TreeView& mainTree(Session& s) {
    return s.services.windows->mainForm().tree(QStringLiteral("tvwTree"));
}

// A value that does not fit its key part cannot be put into a key.
QString fitted(const QString& value, int width) {
    if (value.size() > width)
        throw std::runtime_error("The identifier \"" + value.toStdString() + "\" is longer than " +
                                 std::to_string(width) + " characters and cannot be shown in the tree.");
    return value;
}

// The complex and structure parts of a key, each in its width.
QString structurePart(const QString& cmplx, const QString& structNum) {
    return KeyPart(fitted(cmplx, 7), 7) + KeyPart(fitted(structNum, 2), 2);
}

QString structureText(const QString& area, const QString& block, const QString& name) {
    return area + QStringLiteral(", ") + block + QStringLiteral(", ") + name;
}

// A node's key: its parent's key and its own part, written into key, whose room is used again.
void writeChildKey(QString& key, QStringView parent, QStringView part) {
    key.resize(parent.size() + part.size());
    QChar* out = key.data();
    std::copy_n(parent.data(), parent.size(), out);
    std::copy_n(part.data(), part.size(), out + parent.size());
}

QString childKey(QStringView parent, QStringView part) {
    QString key;
    writeChildKey(key, parent, part);
    return key;
}

QString equipmentText(const EquipType& t, const QString& equipId) {
    return QString::fromLatin1(t.nodePrefix) + QStringLiteral(": ") + equipId.trimmed();
}

// Adds a node under the node with the parent key and returns its number; text is the number
// the tree gave the node's text. The errors are the tree control's, told apart only when adding
// failed: a large tree is not searched twice per node.
int addChild(forms::TreeView& tree, const QString& parent, const QString& key, int text) {
    const int parentNumber = tree.nodeNumber(parent);
    if (parentNumber == forms::TreeView::kNone)
        throw std::runtime_error("Element not found: no node \"" + parent.toStdString() + "\" for \"" +
                                 key.toStdString() + "\".");
    try {
        return tree.addNodeAt(parentNumber, key, text, forms::TreeView::keyHash(key));
    } catch (const std::invalid_argument&) {
        throw std::runtime_error("Key is not unique in collection: \"" + key.toStdString() + "\".");
    }
}

int addChild(forms::TreeView& tree, const QString& parent, const QString& key, const QString& text) {
    return addChild(tree, parent, key, tree.addText(text));
}

// The structures of the activity tree's rows, each with what its months' keys and text take
// from it, made at its first month (a structure has a month row for every survey), and the
// node of each of its months: an equipment month finds its parent there instead of building
// the parent's key. A structure's complex and structure IDs are unique, so its months' keys
// and these entries stand for each other. The months of the inventory's year are read from an
// array by month, any other year from a hash.
class StructureMonths {
public:
    static constexpr int kNone = forms::TreeView::kNone;
    struct Structure {
        QString operatorKey, structure;
        int text;                     // its number in the tree
        std::array<int, 13> months;   // node by month of the inventory's year
    };

    explicit StructureMonths(int year) : year_(year) {}
    void reserve(int structures) {
        numbers_.reserve(structures);
        structures_.reserve(static_cast<size_t>(structures));
    }
    const Structure& at(int number) const { return structures_[static_cast<size_t>(number)]; }
    // The number of the structure with the key, kNone when it has no month.
    int numberOf(qint64 structure) const { return numbers_.value(structure, kNone); }
    // The number of the structure with the key, its entry made by make() when it is new.
    template <typename Make>
    int structure(qint64 key, Make make) {
        auto it = numbers_.constFind(key);
        if (it == numbers_.constEnd()) {
            it = numbers_.insert(key, static_cast<int>(structures_.size()));
            structures_.push_back(make());
            structures_.back().months.fill(kNone);
        }
        return *it;
    }
    // The node of a month of the structure numbered number.
    void add(int number, int month, int year, int node) {
        if (year == year_ && month >= 1 && month <= 12)
            structures_[static_cast<size_t>(number)].months[static_cast<size_t>(month)] = node;
        else
            others_.insert(Other{number, month, year}, node);
    }
    // The node of the month of the structure numbered number, kNone when there is none.
    int node(int number, int month, int year) const {
        if (number == kNone)
            return kNone;
        if (year == year_ && month >= 1 && month <= 12)
            return structures_[static_cast<size_t>(number)].months[static_cast<size_t>(month)];
        return others_.value(Other{number, month, year}, kNone);
    }

private:
    struct Other {
        int structure, month, year;
        bool operator==(const Other&) const = default;
        friend size_t qHash(const Other& o, size_t seed = 0) { return qHashMulti(seed, o.structure, o.month, o.year); }
    };
    int year_;
    QHash<qint64, int> numbers_;
    std::vector<Structure> structures_;
    QHash<Other, int> others_;
};

// An equipment month as the activity tree reads it: its key, month, year and equipment.
struct EquipmentMonth {
    qint64 record;
    int month, year;
    qint64 equipment;
};

// The order in which to add nodes so that those of one parent come one after the other,
// each parent's in the order given: a counting sort by parent number.
template <typename Month>
std::vector<size_t> GroupedByParent(const std::vector<Month>& months, size_t nodes) {
    std::vector<size_t> start(nodes + 1, 0);
    for (const Month& m : months)
        ++start[static_cast<size_t>(m.parent) + 1];
    for (size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    std::vector<size_t> order(months.size());
    for (size_t i = 0; i < months.size(); ++i)
        order[start[static_cast<size_t>(months[i].parent)]++] = i;
    return order;
}

// The operator level of both trees. Returns false when the registration was refused (the
// program has then been shut down).
bool addOperatorLevel(Session& s, forms::TreeView& tree, QString& company) {
    auto& rs = *s.inv().rs.rsCompany;
    if (rs.recordCount() == 0) {
        if (!ShowNewUserForm(s)) {
            MsgBox(s, kRefusedText, ui::Buttons::Ok, ui::Icon::None, s.AppTitle);
            ShutDown(s);
            s.ended = true;
            return false;
        }
    }
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        company = CompanyKeyPart(rs.value(QStringLiteral("VESK_CO_NUM")).toString());
        tree.addNode(QString(), QStringLiteral("K") + company, QStringLiteral("Operator: ") + company.trimmed());
    }
    return true;
}

// A row whose parent record is missing (a file written by another program, an import) is
// told once per missing record and open database with the locator's message, and left out
// of the tree; the rebuild goes on with the next row.
class MissingParents {
public:
    MissingParents(Session& s, forms::TreeView::Batch& nodes) : s_(s), nodes_(nodes) {}
    void report(const QString& message) {
        QSet<QString>& told = s_.inv().trees.MissingParentsTold;
        if (!told.contains(message)) {
            told.insert(message);
            nodes_.tell();   // the tree may be drawn while the message is up
            MsgBox(s_, message);
        }
    }
    void platformDesc(qint64 pdKey) { report(QStringLiteral("Platform Desc ID %1 not found!").arg(pdKey)); }
    void equipDesc(qint64 edKey) { report(QStringLiteral("Equip Desc ID %1 not found!").arg(edKey)); }
    void equipActivity(qint64 eaKey) { report(QStringLiteral("Equip Activity ID %1 not found!").arg(eaKey)); }

private:
    Session& s_;
    forms::TreeView::Batch& nodes_;
};

void reportRebuildError(Session& s, const std::exception& e) {
    QString text = QString::fromUtf8(e.what());
    if (auto* dbe = dynamic_cast<const db::DbError*>(&e))
        text = dbe->description();
    ReportActionError(s, [&] { MsgBox(s, text, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error")); });
}

void requery(db::Recordset* rs) {
    if (rs)
        rs->requery();
}

int rowCount(const db::Recordset* rs) {
    return rs ? rs->recordCount() : 0;
}

// Selects the node with the key and runs its click; an unknown key is an error of the rebuild.
void selectAndClick(Session& s, forms::TreeView& tree, const QString& key) {
    if (!tree.contains(key))
        throw std::runtime_error("Element not found: no node \"" + key.toStdString() + "\".");
    tree.setSelectedKey(key);
    s.services.windows->treeNodeClick(key);
}

// What both trees' rebuilds share around their own levels: the tree emptied, the operators
// added, then addLevels(tree, missing) adds the levels under them; the tree is sorted, its
// root opened and one node selected and clicked: the root, or, when restore (the tree table's
// flag of a location remembered for this mode) is set, the key that nodeToShow(company, root)
// gives, where a null text selects nothing. restore is cleared once the node is shown. The
// first error ends the rebuild and is shown: the nodes added so far stay, nothing is selected
// and restore keeps its value.
template <typename AddLevels, typename NodeToShow>
void Rebuild(Session& s, bool TreeTables::*restore, AddLevels addLevels, NodeToShow nodeToShow) {
    forms::TreeView& tree = mainTree(s);
    tree.clear();
    // The view hears of the nodes added once, when they are all there.
    forms::TreeView::Batch nodes(tree);
    try {
        tree.setSorted(true);
        QString company;
        if (!addOperatorLevel(s, tree, company))
            return;
        MissingParents missing(s, nodes);
        addLevels(tree, missing);

        SortTreeNodes(s);
        nodes.close();
        const QString root = tree.roots().front();
        tree.setExpanded(root, true);
        s.services.windows->treeBuilt();

        const QString shown = s.inv().trees.*restore ? nodeToShow(company, root) : root;
        if (!shown.isNull())
            selectAndClick(s, tree, shown);
        s.inv().trees.*restore = false;
    } catch (const std::exception& e) {
        nodes.close();
        reportRebuildError(s, e);
    }
}

// The activity tree, level by level.

// Surveys: one node per month added so far, under every operator.
void addSurveys(Session& s, forms::TreeView& tree) {
    const OpenInventory& inv = s.inv();
    auto& co = *inv.rs.rsCompany;
    for (co.moveFirst(); !co.eof(); co.moveNext()) {
        const QString part = CompanyKeyPart(co.value(QStringLiteral("VESK_CO_NUM")).toString());
        for (int m = 1; m <= inv.MaxMonth; ++m)
            addChild(tree, QStringLiteral("K") + part, QStringLiteral("K") + part + MonthYearKeyPart(m, inv.InvYear),
                     QStringLiteral("Monthly Survey %1/%2").arg(inv.InvYear).arg(m, 2, 10, QLatin1Char('0')));
    }
}

// Structure months, each under the survey of its month, with their entries in the node table
// and the tree index. Rows written by statements elsewhere are brought into view first.
// Returns the structures with each month's node, where their equipment finds its parent.
StructureMonths addStructureMonths(Session& s, forms::TreeView& tree, MissingParents& missing) {
    OpenInventory& inv = s.inv();
    inv.trees.StructNodeTable.clear();
    requery(inv.rs.rsPA.get());
    requery(inv.rs.rsPD.get());
    // A node per structure month and per equipment month: room for all at once.
    tree.reserve(tree.count() + rowCount(inv.rs.rsPA.get()) + rowCount(inv.rs.rsEA.get()));
    inv.trees.StructNodeTable.reserve(rowCount(inv.rs.rsPA.get()));
    // The rows are streamed: an inventory's months and equipment are never held twice.
    StructureMonths structureMonths(inv.InvYear);
    structureMonths.reserve(rowCount(inv.rs.rsPD.get()));
    inv.Db->forEachRow(
        QStringLiteral(
            "SELECT PA.SA_ID_AK, PA.PA_MO, PA.PA_YR, PA.STATUS, PD.VESK_CO_NUM, PD.CMPLX_ID_NUM, PD.STRUCT_NUM, "
            "PD.Area, PD.Block, PD.Name, PD.PD_ID_AK, PA.PD_ID_AK FROM PA_PLATFORM_ACTV PA "
            "LEFT JOIN PD_PLATFORM_DESC PD ON PD.PD_ID_AK = PA.PD_ID_AK ORDER BY PA.rowid"),
        {}, [&](const db::RowReader& r) {
            if (r.isNull(10))
                return missing.platformDesc(r.toInt64(11));
            const int structure = structureMonths.structure(r.toInt64(10), [&] {
                return StructureMonths::Structure{
                    QStringLiteral("K") + CompanyKeyPart(r.toString(4)),
                    structurePart(r.toString(5), r.toString(6)),
                    tree.addText(structureText(r.toString(7), r.toString(8), r.toString(9))),
                    {}};
            });
            const StructureMonths::Structure& parts = structureMonths.at(structure);
            const int month = r.toInt(1);
            const int year = r.toInt(2);
            const QString parent = parts.operatorKey + MonthYearKeyPart(month, year);
            const QString key = childKey(parent, parts.structure);
            const int node = addChild(tree, parent, key, parts.text);
            structureMonths.add(structure, month, year, node);
            inv.trees.StructNodeTable.add(tree, node, r.toInt64(0));
            inv.trees.ActvTreeIndex.add(r.toInt64(0), key, MonthStatusFromValue(r.value(3)));
        });
    return structureMonths;
}

// The equipment level starts from an empty node table, with the type tables' rows written by
// statements elsewhere brought into view (fugitive components have no monthly table).
void startEquipmentMonths(Session& s, const forms::TreeView& tree) {
    OpenInventory& inv = s.inv();
    inv.trees.EquipNodeTable.clear();
    for (const QString& t : ActivityTableTypes()) {
        requery(inv.rs.rsEAByType[t].get());
        requery(inv.rs.rsEDByType[t].get());
    }
    requery(inv.rs.rsEA.get());
    requery(inv.rs.rsED.get());
    inv.trees.EquipNodeTable.reserve(tree.count() + rowCount(inv.rs.rsEA.get()));
}

// What an equipment month's key and text take from its piece of equipment and the piece's
// structure, read once per piece, not joined into each of its months: the months are most of
// an inventory's rows. A piece whose structure is missing gives empty parts, as an unmatched
// join, and is marked.
struct Owner {
    QString equipId;
    int structure = StructureMonths::kNone;  // its number in the structure months
    // Read only for a structure without months, whose parts no month has made.
    QString company, cmplx, structNum;
    bool structureMissing = false;
    qint64 pdKey = 0;  // the structure's key named by the equipment
};
using Owners = QHash<qint64, Owner>;  // by ED_ID_AK

Owners readOwners(Session& s, const StructureMonths& structureMonths) {
    Owners owners;
    owners.reserve(rowCount(s.inv().rs.rsED.get()));
    s.inv().Db->forEachRow(
        QStringLiteral("SELECT ED.ED_ID_AK, ED.ED_TULVE_EQUIP_ID, PD.VESK_CO_NUM, PD.CMPLX_ID_NUM, "
                       "PD.STRUCT_NUM, CASE WHEN PD.PD_ID_AK IS NULL THEN ED.PD_ID_AK END, "
                       "PD.PD_ID_AK FROM ED_EQUIP_DESC ED "
                       "LEFT JOIN PD_PLATFORM_DESC PD ON PD.PD_ID_AK = ED.PD_ID_AK"),
        {}, [&](const db::RowReader& r) {
            Owner owner{r.toString(1), structureMonths.numberOf(r.toInt64(6)), {}, {}, {}, !r.isNull(5), r.toInt64(5)};
            if (owner.structure == StructureMonths::kNone) {
                owner.company = r.toString(2);
                owner.cmplx = r.toString(3);
                owner.structNum = r.toString(4);
            }
            owners.insert(r.toInt64(0), std::move(owner));
        });
    return owners;
}

// The equipment months of the types with monthly rows, type by type, each under its
// structure month, with their entries in the node table. Every equipment month is read once
// in the order of its key: each type table's rows find theirs there by their key, which grows
// as they come, instead of one join per type with a seek per month.
//
// Equipment months are added grouped by their structure month rather than in the rows'
// order, which visits every structure month once per type: a structure month's node, its
// key and its children are then at hand while its equipment is added. The rows of a
// structure month keep their order, so siblings of equal text stand as before. A month
// that is not added at once (a missing record to tell, a parent found by its key) first
// adds those before it, so that what is told and what fails comes in the rows' order.
class EquipmentMonthNodes {
public:
    EquipmentMonthNodes(Session& s, forms::TreeView& tree, MissingParents& missing,
                        const StructureMonths& structureMonths, const Owners& owners)
        : inv_(s.inv()), tree_(tree), missing_(missing), structureMonths_(structureMonths), owners_(owners) {}

    void add() {
        readMonths();
        pieces_.reserve(static_cast<size_t>(owners_.size()));
        pending_.reserve(months_.size());
        for (const EquipType& type : EquipTypes())
            if (type.inActivityTree)
                addType(type);
        addPending();
    }

private:
    // A piece of equipment as its months' nodes show it.
    struct Piece {
        QString equipment;  // the piece's part of its months' keys
        int text;           // the number of its months' text in the tree
    };
    // A piece met in the type's rows: its owner, the owner's number in the structure months
    // (kNone for one without months), kept here so that each month finds its parent without
    // a visit to the owner, and its place in pieces_.
    struct Met {
        const Owner* owner;
        int structure;
        int piece;
    };
    // A month waiting to be added under the node numbered parent.
    struct Pending {
        int parent;
        int piece;
        qint64 record;
    };

    void readMonths() {
        months_.reserve(static_cast<size_t>(rowCount(inv_.rs.rsEA.get())));
        inv_.Db->forEachRow(
            QStringLiteral("SELECT EA_ID_AK, EA_MO, EA_YR, ED_ID_AK FROM EA_EQUIP_ACTV ORDER BY EA_ID_AK"), {},
            [&](const db::RowReader& r) {
                months_.push_back({r.toInt64(0), r.toInt(1), r.toInt(2), r.toInt64(3)});
            });
    }

    void addType(const EquipType& type) {
        const QString code = QString::fromLatin1(type.code);
        size_t monthAt = 0;
        QHash<qint64, Met> met;  // by ED_ID_AK
        inv_.Db->forEachRow(
            QStringLiteral("SELECT EA_ID_AK FROM EA_%1 ORDER BY rowid").arg(code), {}, [&](const db::RowReader& r) {
                const qint64 record = r.toInt64(0);
                const EquipmentMonth* month = FindFromCursor(months_, monthAt, record, &EquipmentMonth::record);
                if (!month) {
                    addPending();
                    return missing_.equipActivity(record);
                }
                auto p = met.constFind(month->equipment);
                if (p == met.constEnd()) {
                    const std::optional<Met> first = meet(type, code, month->equipment);
                    if (!first)
                        return;
                    p = met.insert(month->equipment, *first);
                }
                const int parent = structureMonths_.node(p->structure, month->month, month->year);
                if (parent == forms::TreeView::kNone)
                    return addUnderParentKey(*month, *p);
                pending_.push_back({parent, p->piece, record});
            });
    }

    // The first month of a piece in its type's rows: its key part and text made once, or
    // nothing when its equipment or structure is missing (told).
    std::optional<Met> meet(const EquipType& type, const QString& code, qint64 equipment) {
        const auto o = owners_.constFind(equipment);
        if (o == owners_.constEnd()) {
            addPending();
            missing_.equipDesc(equipment);
            return std::nullopt;
        }
        const Owner& owner = *o;
        if (owner.structureMissing) {
            addPending();
            missing_.platformDesc(owner.pdKey);
            return std::nullopt;
        }
        QString equipmentPart;
        try {
            // An ID too long for its key is an error. A structure's months have made its part
            // already.
            if (owner.structure == StructureMonths::kNone)
                structurePart(owner.cmplx, owner.structNum);
            equipmentPart = code + KeyPart(fitted(owner.equipId, 8), 8);
        } catch (const std::runtime_error&) {
            addPending();  // after the months before it
            throw;
        }
        pieces_.push_back({equipmentPart, tree_.addText(equipmentText(type, owner.equipId))});
        return Met{&owner, owner.structure, static_cast<int>(pieces_.size() - 1)};
    }

    // A month whose structure has no month of its month and year: the parent is looked for by
    // its key, which tells what is missing.
    void addUnderParentKey(const EquipmentMonth& month, const Met& p) {
        addPending();
        const Owner& owner = *p.owner;
        const QString monthYear = MonthYearKeyPart(month.month, month.year);
        const QString parentKey = owner.structure == StructureMonths::kNone
                                      ? QStringLiteral("K") + CompanyKeyPart(owner.company) + monthYear +
                                            structurePart(owner.cmplx, owner.structNum)
                                      : structureMonths_.at(owner.structure).operatorKey + monthYear +
                                            structureMonths_.at(owner.structure).structure;
        const Piece& piece = pieces_[static_cast<size_t>(p.piece)];
        const int node = addChild(tree_, parentKey, childKey(parentKey, piece.equipment), piece.text);
        inv_.trees.EquipNodeTable.add(tree_, node, month.record);
    }

    // Adds the months waiting, grouped by parent. The places of the next keys in the tree's
    // index are fetched from memory ahead of their adds: the reads overlap instead of each
    // node waiting for its own. Each key is hashed once, and written into a buffer that is
    // used again.
    void addPending() {
        if (pending_.empty())
            return;
        const std::vector<size_t> order = GroupedByParent(pending_, tree_.nodeTableSize());
        constexpr size_t kAhead = 16;
        std::array<QString, kAhead + 1> keys;
        std::array<quint32, kAhead + 1> hashes{};
        std::vector<int> added(pending_.size(), forms::TreeView::kNone);
        auto keyOf = [&](size_t i) {
            const size_t at = i % (kAhead + 1);
            const Pending& m = pending_[order[i]];
            writeChildKey(keys[at], tree_.keyView(m.parent), pieces_[static_cast<size_t>(m.piece)].equipment);
            hashes[at] = forms::TreeView::keyHash(keys[at]);
            tree_.prefetchKey(hashes[at]);
        };
        for (size_t i = 0; i < std::min(kAhead, order.size()); ++i)
            keyOf(i);
        for (size_t i = 0; i < order.size(); ++i) {
            const Pending& m = pending_[order[i]];
            if (i + kAhead < order.size())
                keyOf(i + kAhead);
            const size_t at = i % (kAhead + 1);
            int node;
            try {
                node = tree_.addNodeAt(m.parent, keys[at], pieces_[static_cast<size_t>(m.piece)].text, hashes[at]);
            } catch (const std::invalid_argument&) {
                throw std::runtime_error("Key is not unique in collection: \"" + firstRepeatedKey(added).toStdString() +
                                         "\".");
            }
            added[order[i]] = node;
            inv_.trees.EquipNodeTable.add(tree_, node, m.record);
        }
        pending_.clear();
    }

    // The key that adding the waiting months one by one in the rows' order would have refused
    // first: of a month whose key a node other than its own holds (one the tree had before),
    // or that an earlier month repeats. added gives each month's node, kNone for one not
    // added yet. Called when adding them grouped by parent has found a repeated key: months
    // of one key share a parent, so the earlier of two in the rows' order was added first.
    QString firstRepeatedKey(const std::vector<int>& added) const {
        QSet<QString> seen;
        for (size_t i = 0; i < pending_.size(); ++i) {
            const Pending& m = pending_[i];
            const QString key = childKey(tree_.keyView(m.parent), pieces_[static_cast<size_t>(m.piece)].equipment);
            const int holder = tree_.nodeNumber(key);
            if (seen.contains(key) || (holder != forms::TreeView::kNone && holder != added[i]))
                return key;
            seen.insert(key);
        }
        return {};
    }

    OpenInventory& inv_;
    forms::TreeView& tree_;
    MissingParents& missing_;
    const StructureMonths& structureMonths_;
    const Owners& owners_;
    std::vector<EquipmentMonth> months_;  // every equipment month, in the order of its key
    std::vector<Piece> pieces_;
    std::vector<Pending> pending_;
};

// The node to show when the activity tree returns to a remembered location: the month of the
// last activity location, with the structure and equipment of the current location (the one
// the description tree showed when the mode was switched). The root when no month was
// remembered or the location is the operator's; nothing for a level without such a node.
QString activityNodeToShow(const NavigationState& nav, const QString& company, const QString& root) {
    const TreeLocation& cur = nav.CurrentLocation;
    const QString monthYear = MonthYearKeyPart(nav.ActvModeLocation.Loc.Month, nav.ActvModeLocation.Loc.Year);
    const QString structPart = KeyPart(cur.Loc.CmplxID.trimmed(), 7) + KeyPart(cur.Loc.StructID.trimmed(), 2);
    const QString equipPart = cur.Loc.EquipType + KeyPart(cur.Loc.EquipID, 8);
    const Level level = cur.Loc.Level;
    const QString base = QStringLiteral("K") + company + monthYear;
    if (monthYear == QLatin1String(" 00") || level == Level::None || level == Level::User)
        return root;
    if (level == Level::Survey)
        return base;
    if (level == Level::Structure)
        return base + structPart;
    if (level == Level::Equipment)
        return base + structPart + equipPart;
    return {};
}

// The description tree, level by level.

// Structures, each under its operator.
void addDescStructures(Session& s, forms::TreeView& tree) {
    OpenInventory& inv = s.inv();
    inv.trees.DescStructNodeTable.clear();
    inv.Db->forEachRow(QStringLiteral("SELECT PD_ID_AK, VESK_CO_NUM, CMPLX_ID_NUM, STRUCT_NUM, Area, Block, Name "
                                      "FROM PD_PLATFORM_DESC ORDER BY rowid"),
                       {}, [&](const db::RowReader& r) {
                           const QString parent = QStringLiteral("K") + CompanyKeyPart(r.toString(1));
                           const QString key = childKey(parent, structurePart(r.toString(2), r.toString(3)));
                           const int node =
                               addChild(tree, parent, key, structureText(r.toString(4), r.toString(5), r.toString(6)));
                           inv.trees.DescStructNodeTable.add(tree, node, r.toInt64(0));
                       });
}

// Every piece of equipment, each under its structure, type by type.
void addDescEquipment(Session& s, forms::TreeView& tree, MissingParents& missing) {
    OpenInventory& inv = s.inv();
    inv.trees.DescEquipNodeTable.clear();
    for (const EquipType& type : EquipTypes()) {
        const QString code = QString::fromLatin1(type.code);
        inv.Db->forEachRow(QStringLiteral("SELECT T.ED_ID_AK, ED.ED_TULVE_EQUIP_ID, PD.VESK_CO_NUM, PD.CMPLX_ID_NUM, "
                                          "PD.STRUCT_NUM, ED.ED_ID_AK, PD.PD_ID_AK, ED.PD_ID_AK FROM ED_%1 T "
                                          "LEFT JOIN ED_EQUIP_DESC ED ON ED.ED_ID_AK = T.ED_ID_AK "
                                          "LEFT JOIN PD_PLATFORM_DESC PD ON PD.PD_ID_AK = ED.PD_ID_AK ORDER BY T.rowid")
                               .arg(code),
                           {}, [&](const db::RowReader& r) {
                               if (r.isNull(5))
                                   return missing.equipDesc(r.toInt64(0));
                               if (r.isNull(6))
                                   return missing.platformDesc(r.toInt64(7));
                               const QString equipId = r.toString(1);
                               const QString parent = QStringLiteral("K") + CompanyKeyPart(r.toString(2)) +
                                                      structurePart(r.toString(3), r.toString(4));
                               const QString key = parent + code + KeyPart(fitted(equipId, 8), 8);
                               inv.trees.DescEquipNodeTable.add(
                                   tree, addChild(tree, parent, key, equipmentText(type, equipId)), r.toInt64(0));
                           });
    }
}

// The node to show when the description tree returns to a remembered location: the current
// location's structure or equipment; the root for the operator's; nothing for another level.
QString descriptionNodeToShow(const NavigationState& nav, const QString& company, const QString& root) {
    const QcLocation& cur = nav.CurrentLocation.Loc;
    const QString base =
        QStringLiteral("K") + company + KeyPart(cur.CmplxID.trimmed(), 7) + KeyPart(cur.StructID.trimmed(), 2);
    if (cur.Level == Level::None || cur.Level == Level::User)
        return root;
    if (cur.Level == Level::Structure)
        return base;
    if (cur.Level == Level::Equipment)
        return base + cur.EquipType + KeyPart(cur.EquipID, 8);
    return {};
}

}  // namespace

void RefreshTree(Session& s) {
    Rebuild(
        s, &TreeTables::RestoreActvModeLocation,
        [&](forms::TreeView& tree, MissingParents& missing) {
            addSurveys(s, tree);
            const StructureMonths structureMonths = addStructureMonths(s, tree, missing);
            startEquipmentMonths(s, tree);
            const Owners owners = readOwners(s, structureMonths);
            EquipmentMonthNodes(s, tree, missing, structureMonths, owners).add();
        },
        [&](const QString& company, const QString& root) { return activityNodeToShow(s.nav, company, root); });
}

void RefreshDescTree(Session& s) {
    Rebuild(
        s, &TreeTables::RestoreDescModeLocation,
        [&](forms::TreeView& tree, MissingParents& missing) {
            addDescStructures(s, tree);
            addDescEquipment(s, tree, missing);
        },
        [&](const QString& company, const QString& root) { return descriptionNodeToShow(s.nav, company, root); });
}

void SortTreeNodes(Session& s) {
    mainTree(s).setSorted(true);
}

void ExpandTreeRoot(Session& s) {
    forms::TreeView& tree = mainTree(s);
    if (tree.roots().empty())
        throw db::ObjectNotSetError();
    const QString root = tree.roots().front();
    tree.setExpanded(root, true);
    tree.setSelectedKey(root);
    s.services.windows->treeNodeClick(root);
}

int NodeKeyLength(Level level, EditMode editMode) {
    const bool actv = editMode == EditMode::Activity;
    switch (level) {
    case Level::User:
        return 6;
    case Level::Survey:
        return 12;
    case Level::Structure:
        return actv ? 21 : 15;
    case Level::Equipment:
        return actv ? 32 : 26;
    case Level::None:
    case Level::Summary:
    case Level::Unknown:
        break;
    }
    return 0;
}

void SelectCurrentTreeNode(Session& s) {
    forms::TreeView& tree = mainTree(s);
    const QString key = s.nav.CurrentLocation.NodeKey;
    const int length = NodeKeyLength(s.nav.CurrentLocation.Loc.Level, s.nav.EditMode);
    // Open the ancestors: every key that begins the location's key, walked up from the node.
    for (int n : {6, 12, 15, 21, 26}) {
        if (n >= length)
            break;
        const QString prefix = key.left(n);
        if (tree.contains(prefix))
            tree.setExpanded(prefix, true);
    }
    if (length > 0 && key.size() == length && tree.contains(key)) {
        tree.setSelectedKey(key);
        s.services.windows->treeNodeClick(key);
    }
}

void SaveTreeExpansion(Session& s) {
    forms::TreeView& tree = mainTree(s);
    const QStringList keys = tree.keysInOrder();
    s.inv().trees.TreeExpandState.assign(static_cast<size_t>(keys.size()) + 1, false);
    for (int i = 0; i < keys.size(); ++i)
        if (const auto* node = tree.node(keys[i]))
            s.inv().trees.TreeExpandState[static_cast<size_t>(i) + 1] = node->expanded;
}

void RestoreTreeExpansion(Session& s) {
    forms::TreeView& tree = mainTree(s);
    const QStringList keys = tree.keysInOrder();
    for (size_t i = 1; i < s.inv().trees.TreeExpandState.size(); ++i)
        if (static_cast<qsizetype>(i - 1) < keys.size())
            tree.setExpanded(keys[static_cast<qsizetype>(i - 1)], s.inv().trees.TreeExpandState[i]);
}

}  // namespace tulve
