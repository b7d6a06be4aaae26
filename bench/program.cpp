/*
 * Sets up a copy of the program on a temporary folder: the template and the database are copied in
 * and the session is built over the objects held by ProgramCopy. CoreApp runs that session without
 * windows, through Windowless, which stands in as the session's windows, answers registration with
 * fixed texts and ignores display requests. start() must be called before the session is used.
 */
#include "bench/program.h"

#include "core/operator_record.h"
#include "core/record_binding.h"
#include "core/record_fields.h"
#include "core/startup.h"

#include <QFile>

#include <stdexcept>

#ifdef TULVE_BENCH_EQUIPMENT
#include "equipment/equipment_types.h"
#endif

namespace tulve::bench {

QString TemplatePath() {
    return QStringLiteral(TULVE_TEMPLATE);
}

bool EquipmentModulesRegistered() {
#ifdef TULVE_BENCH_EQUIPMENT
    return true;
#else
    return false;
#endif
}

// screen_ is initialized before s because s takes the screen when one is given; otherwise the
// session gets host.
ProgramCopy::ProgramCopy(const QString& database, std::unique_ptr<forms::WindowHost> screen)
    : screen_(std::move(screen)),
      settings(dir_.path() + QStringLiteral("/settings.ini")),
      s(dialogs, settings, shell, printer, screen_ ? *screen_ : static_cast<forms::WindowHost&>(host), QString()) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder for the program");
    s.services.programDir = dir_.path();
    // An empty database starts the program on a copy of the template.
    const QString source = database.isEmpty() ? TemplatePath() : database;
    // The template is always copied as wq.dbt beside the database, whatever the database is.
    if (!QFile::copy(TemplatePath(), dir_.path() + QStringLiteral("/wq.dbt")) || !QFile::copy(source, dbFile()))
        throw std::runtime_error("cannot copy " + source.toStdString() + " into the program folder");
    // Owner read and write are set so the copy can be written even when the source file was
    // read-only.
    QFile::setPermissions(dbFile(), QFile::ReadOwner | QFile::WriteOwner);
#ifdef TULVE_BENCH_EQUIPMENT
    RegisterEquipmentModules(s);
#endif
}

QString ProgramCopy::shownMessages() const {
    return dialogs.texts().join(QStringLiteral(" | "));
}

qint64 ProgramCopy::count(const char* sql, const QVariantList& params) const {
    return s.inv().Db->scalar(QString::fromLatin1(sql), params).toLongLong();
}

std::span<const TypedText> InventoryRegistration() {
    // A static array, so the span returned stays valid for the whole process.
    static const TypedText kTexts[] = {
        {"txtUserID", "12345"},          {"txtUSER_Company", "Gulf Operator"}, {"txtUSER_Address1", "1 Harbour Road"},
        {"txtUSER_City", "Marenholt"},   {"txtUSER_State", "LA"},              {"txtUSER_Zip", "70112"},
        {"txtUSER_Contact", "Pat Doe"},  {"txtUSER_Email", "pat@example.com"},
    };
    return kTexts;
}

class CoreApp::Windowless : public Windows {
public:
    explicit Windowless(Session& s) : s_(s), main_(QStringLiteral("frmMain")) {
        main_.addTree(QStringLiteral("tvwTree"));
        // Registers itself as the session's windows; the destructor clears the pointer so the
        // session never keeps a destroyed object.
        s.services.windows = this;
    }
    ~Windowless() override { s_.services.windows = nullptr; }

    forms::Form& mainForm() override { return main_; }
    bool mainLoaded() const override { return true; }
    void showEditMode(EditModeChange) override {}
    void showMain() override {}
    // The registration as its dialog saves it once every field is filled in.
    bool showNewUserForm() override {
        forms::Form registration(QStringLiteral("frmNewUser"));
        for (const BoundField& f : RegistrationFields())
            AddBoundField(registration, f);
        for (const TypedText& typed : InventoryRegistration())
            registration[QString::fromLatin1(typed.control)].setText(QString::fromLatin1(typed.text));
        // Saved for inventory year 2017, the year the generator registers.
        return SaveOperatorRecord(s_, registration, 2017);
    }
    void unloadAll() override {}
    void treeNodeClick(const QString&) override {}
    void showSplash() override {}
    void showAbout() override {}
    // No operation measured here may open the help window; reaching it throws.
    HelpWindow& helpWindow() override { throw std::logic_error("the benchmark has no help window"); }
    ui::Progress& progress() override { return s_.services.busyPointer; }
    void unloadNewEquipmentDialog() override {}

private:
    Session& s_;
    forms::Form main_;
};

// windows_ is made after the ProgramCopy base, so the session it registers with already exists.
CoreApp::CoreApp(const QString& database) : ProgramCopy(database), windows_(std::make_unique<Windowless>(s)) {}

CoreApp::~CoreApp() = default;

void CoreApp::start() {
    Main(s);
    // Start failed when the session ended or no database is open; the message carries the dialog
    // texts shown.
    if (s.ended || !s.dbOpen())
        throw std::runtime_error("the program did not start on " + dbFile().toStdString() + ": " +
                                 shownMessages().toStdString());
}

forms::TreeView& CoreApp::tree() {
    return windows_->mainForm().tree(QStringLiteral("tvwTree"));
}

}  // namespace tulve::bench
