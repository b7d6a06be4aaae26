// The program's windows through the real Qt binding, real message boxes and the real event
// loop: the faults here live in the lifetime of widgets, which scripted seams never create.
#include "core/startup.h"
#include "equipment/equipment_types.h"
#include "main/app_windows.h"
#include "platform/forms/qt_binding.h"
#include "platform/ui/qt_seams.h"
#include "platform/ui/settings.h"
#include "platform/ui/shell.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QPointer>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace tulve {
namespace {

// Real message boxes; the file dialog alone answers with a path chosen by the test.
class ChosenFileDialogs : public ui::QtDialogs {
public:
    QString chosen;
    QString openFile(const ui::FileDialogSpec&) override { return chosen; }
};

// A program folder with the template, a registered database and a blank copy of the
// template, run as the program runs: real dialogs, the Qt binding, every equipment module.
struct RealProgram {
    QTemporaryDir dir;
    ChosenFileDialogs dialogs;
    ui::Settings settings{dir.path() + QStringLiteral("/settings.ini")};
    ui::RecordingShell shell;
    ui::RecordingPrinter printer;
    forms::QtHost host;
    Session s{dialogs, settings, shell, printer, host, dir.path()};
    AppWindows windows{s};
    bool ended = false;

    RealProgram() {
        QFile::copy(QStringLiteral(TULVE_TEMPLATE), path(QStringLiteral("wq.dbt")));
        for (const char* name : {"tulve.mdb", "blank.mdb"}) {
            QFile::copy(QStringLiteral(TULVE_TEMPLATE), path(QString::fromLatin1(name)));
            QFile::setPermissions(path(QString::fromLatin1(name)), QFile::ReadOwner | QFile::WriteOwner);
        }
        auto db = db::Database::open(path(QStringLiteral("tulve.mdb")));
        db->execute(QStringLiteral("INSERT INTO CO_COMPANY (VESK_CO_NUM, CO_NAME, Contact, Email) "
                                   "VALUES ('12345', 'Gulf Operator', 'Pat Doe', 'pat@example.com')"));
        db->execute(QStringLiteral("DELETE FROM SYS_CONFIG"));
        db->execute(QStringLiteral("INSERT INTO SYS_CONFIG (sys_yr, SYS_MAX_MO, ERR_CHK_LVL) VALUES (2017, 1, 0)"));
        db.reset();
        settings.setDbLocation(path(QStringLiteral("tulve.mdb")));
        RegisterEquipmentModules(s);
        windows.onProgramEnded = [this] { ended = true; };
    }
    ~RealProgram() { ShutDown(s); }
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
};

// Plays the user at the modal window on top: each step acts on it once it is shown, and every
// message box is read and answered with OK. The steps run from the event loop the program
// itself is waiting in.
class User : public QObject {
public:
    QStringList messages;
    std::deque<std::function<void(QWidget&)>> steps;

    User() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { act(); });
        timer_.start();
    }

private:
    void act() {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || !top->isVisible())
            return;
        // Each action runs from a timer of its own: a click that opens a message box waits in
        // that box's loop, where this timer must go on firing.
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            if (answered_ == box)
                return;
            answered_ = box;
            messages << box->text();
            QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
        } else if (!steps.empty() && acted_ != top) {
            // The user clicks into the window: it is the active one when the button is pressed.
            if (QApplication::activeWindow() != top) {
                top->activateWindow();
                return;
            }
            acted_ = top;
            auto step = std::move(steps.front());
            steps.pop_front();
            QPointer<QWidget> window(top);
            QTimer::singleShot(0, top, [this, window, step] {
                acted_ = nullptr;
                if (window)
                    step(*window);
            });
        }
    }
    QTimer timer_;
    QPointer<QMessageBox> answered_;
    QPointer<QWidget> acted_;
};

// A window manager tells the program only later that a hidden window lost the focus: until
// then the window stays the active one, and a message box shown at once would take it as
// owner. (The offscreen platform reports it at once, so this plays the window manager.)
class SlowWindowManager : public QObject {
public:
    explicit SlowWindowManager(QWidget& window) : QObject(&window) { window.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Hide && watched == parent())
            QApplication::setActiveWindow(static_cast<QWidget*>(watched));
        return false;
    }
};

void press(QWidget& window, const char* button) {
    auto* b = window.findChild<QAbstractButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

TEST(RealDialogs, ARefusedRegistrationOfAnotherDatabaseEndsWithTheShutdownMessage) {
    RealProgram program;
    Main(program.s);
    ASSERT_TRUE(program.windows.mainLoaded());

    User user;
    // The registration dialog: OK with the boxes empty, then Cancel.
    user.steps.push_back([](QWidget& w) { press(w, "cmdOK"); });
    user.steps.push_back([](QWidget& w) {
        new SlowWindowManager(w);
        press(w, "cmdCANCEL");
    });
    program.dialogs.chosen = program.path(QStringLiteral("blank.mdb"));
    // The menu item chosen from the program's own event loop, which ends with the program.
    QAction* item = program.host.actionFor(program.windows.mainForm()[QStringLiteral("mnuFileSelectDatabase")]);
    ASSERT_NE(item, nullptr);
    QEventLoop programLoop;
    program.windows.onProgramEnded = [&] {
        program.ended = true;
        QTimer::singleShot(0, &programLoop, [&] { programLoop.quit(); });
    };
    // Opened and clicked with the mouse, as the user does.
    auto* menu = qobject_cast<QMenu*>(program.host.widgetFor(program.windows.mainForm()[QStringLiteral("mnuFile")]));
    ASSERT_NE(menu, nullptr);
    QTimer::singleShot(0, menu, [menu, item] {
        menu->popup(QPoint(10, 10));
        QTimer::singleShot(50, menu, [menu, item] {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        });
    });
    QTimer::singleShot(20000, &programLoop, [&] { programLoop.quit(); });
    programLoop.exec();
    program.windows.onProgramEnded = [&program] { program.ended = true; };

    EXPECT_EQ(user.messages,
              (QStringList{
                  QStringLiteral("Please enter your User ID"),
                  QStringLiteral("Sorry, cannot proceed without User Information - TULVE is shutting down now...")}));
    EXPECT_TRUE(user.steps.empty());
    EXPECT_TRUE(program.s.ended);
    EXPECT_TRUE(program.ended);
}

// A form unloaded while a message box of its own is open: the box stays until it is answered,
// then the window goes.
TEST(RealDialogs, AFormUnloadedWhileItsMessageBoxIsOpenKeepsTheBoxUntilItIsAnswered) {
    RealProgram program;
    forms::Form form(QStringLiteral("frmOwner"), forms::FormStyle::Dialog);
    form.setCaption(QStringLiteral("Owner"));
    form.setSize(4000, 3000);
    program.host.show(form);
    QPointer<QWidget> window = program.host.widgetFor(form);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window.data());

    // While the box is open, the form is unloaded (as a node click unloads a dialog); then the
    // user reads the box and answers it.
    QString read;
    bool stillOpenAfterUnload = false;
    QTimer::singleShot(50, &form, [&] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        form.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        stillOpenAfterUnload = box && box->isVisible();
        if (box) {
            read = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    const ui::Answer answer =
        program.dialogs.message({QStringLiteral("Equipment record not found"), QStringLiteral("TULVE"), ui::Buttons::Ok,
                                 ui::Icon::Exclamation});
    EXPECT_TRUE(stillOpenAfterUnload);
    EXPECT_EQ(answer, ui::Answer::Ok);
    EXPECT_EQ(read, QStringLiteral("Equipment record not found"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

}  // namespace
}  // namespace tulve
