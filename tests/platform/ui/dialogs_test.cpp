#include "platform/ui/dialogs.h"
#include "platform/ui/qt_seams.h"
#include "tests/support/write_lock_probe.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>

#include <unistd.h>

using namespace tulve::ui;
namespace test = tulve::test;

namespace {

struct DefaultCase {
    Buttons buttons;
    Answer expected;
};

class ScriptedDefault : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(ScriptedDefault, UnscriptedMessageGetsTheFirstButton) {
    ScriptedDialogs dialogs;
    EXPECT_EQ(dialogs.message({"Continue?", "TULVE-2017", GetParam().buttons, Icon::Question}),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ButtonSets, ScriptedDefault, ::testing::Values(
    DefaultCase{Buttons::Ok, Answer::Ok},
    DefaultCase{Buttons::OkCancel, Answer::Ok},
    DefaultCase{Buttons::RetryCancel, Answer::Retry},
    DefaultCase{Buttons::YesNo, Answer::Yes},
    DefaultCase{Buttons::YesNoCancel, Answer::Yes},
    DefaultCase{Buttons::AbortRetryIgnore, Answer::Abort}));

TEST(ScriptedDialogs, AnswersInScriptedOrderThenDefaultAndRecordsEveryMessage) {
    ScriptedDialogs dialogs;
    dialogs.answer(Answer::Cancel);
    dialogs.answer(Answer::No);

    EXPECT_EQ(dialogs.message({"first", "T1", Buttons::RetryCancel, Icon::Exclamation}), Answer::Cancel);
    EXPECT_EQ(dialogs.message({"second", "T2", Buttons::YesNo, Icon::Question}), Answer::No);
    EXPECT_EQ(dialogs.message({"third", "T3", Buttons::OkCancel, Icon::None}), Answer::Ok);

    EXPECT_EQ(dialogs.texts(), (QStringList{"first", "second", "third"}));
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].title, "T1");
    EXPECT_EQ(dialogs.shown[0].buttons, Buttons::RetryCancel);
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(dialogs.shown[2].icon, Icon::None);
    EXPECT_TRUE(dialogs.answers.empty());
}

TEST(ScriptedDialogs, CallbackRunsBeforeTheAnswerIsChosen) {
    ScriptedDialogs dialogs;
    int calls = 0;
    dialogs.onMessage = [&](const Message& m) {
        ++calls;
        EXPECT_EQ(m.text, "File missing");
        dialogs.answer(Answer::Cancel);
    };
    EXPECT_EQ(dialogs.message({"File missing", "TULVE-2017", Buttons::RetryCancel, Icon::None}), Answer::Cancel);
    EXPECT_EQ(calls, 1);
}

TEST(ScriptedDialogs, FileDialogsTakeScriptedPathsThenCancel) {
    ScriptedDialogs dialogs;
    dialogs.choosePath("/data/tulve.mdb");

    FileDialogSpec request;
    request.title = "TULVE-2017 - Locate Database";
    request.filters = QStringList{"TULVE Database (*.mdb)"};
    EXPECT_EQ(dialogs.openFile(request), "/data/tulve.mdb");
    EXPECT_EQ(dialogs.saveFile(request), QString());
    EXPECT_EQ(dialogs.browseFolder("Select folder", "/data"), QString());

    ASSERT_EQ(dialogs.fileDialogs.size(), 3u);
    EXPECT_EQ(dialogs.fileDialogs[0].title, "TULVE-2017 - Locate Database");
    EXPECT_EQ(dialogs.fileDialogs[0].filters, QStringList{"TULVE Database (*.mdb)"});
    EXPECT_EQ(dialogs.fileDialogs[2].title, "Select folder");
    EXPECT_EQ(dialogs.fileDialogs[2].folder, "/data");

    dialogs.clear();
    EXPECT_TRUE(dialogs.fileDialogs.empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

// A database held by a connection of this process, as the program holds its inventory, with a
// second name beside it that says nothing of its kind (a hard link "inventory").
struct HeldInventory {
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("tulve.mdb"));
    QString link = dir.filePath(QStringLiteral("inventory"));
    sqlite3* db = nullptr;

    HeldInventory() {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; CREATE TABLE t(a); BEGIN EXCLUSIVE; COMMIT;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
    }
    ~HeldInventory() { sqlite3_close(db); }
};

// Lets the event loop run for a while: a file list reads its folder in a thread of its own and
// describes the files it found as events arrive.
void LetListsFill() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The file dialog on top, once its lists have filled: whether it shows the folder. It is then
// cancelled.
bool FileDialogShowedThenCancelled(const QString& folder) {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        return false;
    LetListsFill();
    const bool shows = dialog->directory().absolutePath() == QDir(folder).absolutePath();
    dialog->reject();
    return shows;
}

// Ends whatever modal dialog is still open after a while, so that a failing test never hangs.
void EndDialogsAfter(QObject& guard, int ms) {
    QTimer::singleShot(ms, &guard, [] {
        while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->done(0);
    });
}

// The real file dialogs listing the folder of a database another connection of this process
// holds, kept under a name that says nothing of its kind: no dialog may read the file, since
// closing the descriptor it read through would drop every lock the process holds on it.
struct BrowseCase {
    const char* name;
    std::function<QString(QtDialogs&, const QString& folder)> browse;
};

class QtFileDialog : public ::testing::TestWithParam<BrowseCase> {};

TEST_P(QtFileDialog, ListingAFolderLeavesTheLocksOnItsFilesAlone) {
    HeldInventory inventory;
    const QString held = inventory.file;
    const QTemporaryDir& dir = inventory.dir;
    ASSERT_EQ(test::AnotherProgramFinds(held).toStdString(), "held");

    bool listed = false;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] { listed = FileDialogShowedThenCancelled(dir.path()); });
    EndDialogsAfter(guard, 10000);
    QtDialogs dialogs;
    EXPECT_EQ(GetParam().browse(dialogs, dir.path()), QString());
    EXPECT_TRUE(listed);
    EXPECT_EQ(test::AnotherProgramFinds(held).toStdString(), "held");
}

FileDialogSpec InFolder(const QString& folder) {
    FileDialogSpec request;
    request.title = QStringLiteral("Browse");
    request.folder = folder;
    request.filters = {QStringLiteral("*.mdb")};
    return request;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, QtFileDialog,
    ::testing::Values(
        BrowseCase{"Open", [](QtDialogs& d, const QString& folder) { return d.openFile(InFolder(folder)); }},
        BrowseCase{"Save", [](QtDialogs& d, const QString& folder) { return d.saveFile(InFolder(folder)); }},
        BrowseCase{"Folder", [](QtDialogs& d,
                                const QString& folder) { return d.browseFolder(QStringLiteral("Browse"), folder); }}),
    [](const ::testing::TestParamInfo<BrowseCase>& info) { return std::string(info.param.name); });

// The print dialog set to print into a file: its "Print to File (PDF)" entry chosen and the
// file's name typed. False when the dialog has no such entry.
bool PrintIntoFile(QPrintDialog& dialog, const QString& file) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !name || printers->count() == 0)
        return false;
    printers->setCurrentIndex(printers->count() - 1);
    name->setText(file);
    return true;
}

// Qt's print dialog opens file lists of its own: the completer of its file-name box lists the
// user's home folder, and its "..." button opens a file dialog on the folder of the file named.
// Neither may read a file it lists: with the inventory's folder as both, the inventory stays
// held.
TEST(QtPrintDialog, ItsFileListsLeaveTheLocksOnListedFilesAlone) {
    HeldInventory held;
    ASSERT_EQ(test::AnotherProgramFinds(held.file).toStdString(), "held");
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(held.dir.path()));

    bool chosePdf = false;
    bool browsed = false;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!print)
            return;
        chosePdf = PrintIntoFile(*print, held.dir.filePath(QStringLiteral("screen.pdf")));
        auto* browse = print->findChild<QToolButton*>(QStringLiteral("fileBrowser"));
        if (chosePdf && browse) {
            QTimer::singleShot(0, &guard, [&] { browsed = FileDialogShowedThenCancelled(held.dir.path()); });
            browse->click();
        }
        LetListsFill();
        print->reject();
    });
    EndDialogsAfter(guard, 15000);
    QtPrinter printer;
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    EXPECT_FALSE(printer.printImage(picture, QStringLiteral("Screen"), {}));
    qputenv("HOME", home);
    EXPECT_TRUE(chosePdf);
    EXPECT_TRUE(browsed);
    EXPECT_EQ(test::AnotherProgramFinds(held.file).toStdString(), "held");
}

// OK of the print dialog puts the file to print into to the program's check before the
// dialog tries the file itself (it opens it for writing, which would let go of the inventory)
// or asks about replacing it. A file refused keeps the dialog open and is left as it was, the
// inventory held; another existing file is printed into after Yes to the dialog's question.
struct PrintIntoCase {
    const char* name;
    bool take;  // the program's check takes the file
};

class QtPrintDialogOk : public ::testing::TestWithParam<PrintIntoCase> {};

TEST_P(QtPrintDialogOk, PutsTheFileToTheProgramsCheckFirst) {
    HeldInventory held;
    const bool take = GetParam().take;
    const QString target = take ? held.dir.filePath(QStringLiteral("screen.pdf")) : held.link;
    if (take) {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an earlier print");
    }

    QStringList asked;
    QStringList questions;
    bool stayedOpen = false;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        auto* buttons = print ? print->findChild<QDialogButtonBox*>() : nullptr;
        if (!buttons || !PrintIntoFile(*print, target))
            return;
        // The dialog's own question about replacing the file: Yes.
        QTimer::singleShot(0, &guard, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                questions << box->text();
                box->button(QMessageBox::Yes)->click();
            }
        });
        buttons->button(QDialogButtonBox::Ok)->click();
        stayedOpen = print->isVisible();
        if (stayedOpen)
            print->reject();
    });
    EndDialogsAfter(guard, 15000);
    QtPrinter printer;
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    EXPECT_EQ(printer.printImage(picture, QStringLiteral("Screen"),
                                 [&](const QString& chosen) {
                                     asked << chosen;
                                     return take;
                                 }),
              take);
    EXPECT_EQ(asked.first(), target);
    EXPECT_EQ(stayedOpen, !take);
    EXPECT_EQ(questions.size(), take ? 1 : 0);
    EXPECT_EQ(test::AnotherProgramFinds(held.file).toStdString(), "held");
    if (take) {
        QFile printed(target);
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
        EXPECT_TRUE(printed.read(5) == "%PDF-");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, QtPrintDialogOk,
                         ::testing::Values(PrintIntoCase{"ANameOfTheHeldInventoryIsRefused", false},
                                           PrintIntoCase{"AnotherExistingFileIsReplaced", true}),
                         [](const ::testing::TestParamInfo<PrintIntoCase>& info) {
                             return std::string(info.param.name);
                         });

// Printing on a printer the dialog has set up: into a file the check took, a PDF of the
// picture; into a file it refused, nothing.
TEST(PrintImageOn, PrintsIntoAFileOnlyOnceTheCheckTookIt) {
    QTemporaryDir dir;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const bool take : {false, true}) {
        const QString target = dir.filePath(take ? QStringLiteral("taken.pdf") : QStringLiteral("refused.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        QStringList asked;
        EXPECT_EQ(PrintImageOn(printer, picture,
                               [&](const QString& file) {
                                   asked << file;
                                   return take;
                               }),
                  take);
        EXPECT_EQ(asked, QStringList{target});
        QFile printed(target);
        EXPECT_EQ(printed.exists(), take);
        if (take) {
            ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
            EXPECT_TRUE(printed.read(5) == "%PDF-");
        }
    }
}

// The real message box, offscreen: it must show the texts as given, the button set with
// the first button as default, and map the pressed button back.
struct BoxCase {
    Buttons buttons;
    std::vector<QMessageBox::StandardButton> expectedButtons;
    QMessageBox::StandardButton press;
    Answer expected;
};

class QtMessageBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtMessageBox, ShowsTextsButtonsAndMapsTheAnswer) {
    const BoxCase c = GetParam();
    QString seenText, seenTitle;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    std::vector<QMessageBox::StandardButton> seenButtons;
    QMessageBox::StandardButton seenDefault = QMessageBox::NoButton;
    bool found = false;

    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        found = true;
        seenText = box->text();
        seenTitle = box->windowTitle();
        seenIcon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seenButtons.push_back(box->standardButton(b));
        if (box->defaultButton())
            seenDefault = box->standardButton(box->defaultButton());
        box->button(c.press)->click();
    });

    // Should the box not appear as expected, this ends it so the run does not hang.
    QObject guard;
    QTimer::singleShot(5000, &guard, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->done(0);
    });

    QtDialogs dialogs;
    const Answer answer = dialogs.message({"Value <b>5</b> & more", "TULVE-2017", c.buttons, Icon::Exclamation});

    ASSERT_TRUE(found);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(seenText, "Value <b>5</b> & more");
    EXPECT_EQ(seenTitle, "TULVE-2017");
    EXPECT_EQ(seenIcon, QMessageBox::Warning);
    std::sort(seenButtons.begin(), seenButtons.end());
    auto expectedButtons = c.expectedButtons;
    std::sort(expectedButtons.begin(), expectedButtons.end());
    EXPECT_EQ(seenButtons, expectedButtons);
    EXPECT_EQ(seenDefault, c.expectedButtons.front());
}

INSTANTIATE_TEST_SUITE_P(
    ButtonSets, QtMessageBox,
    ::testing::Values(
        BoxCase{Buttons::Ok, {QMessageBox::Ok}, QMessageBox::Ok, Answer::Ok},
        BoxCase{Buttons::OkCancel, {QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel, Answer::Cancel},
        BoxCase{Buttons::RetryCancel, {QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Retry, Answer::Retry},
        BoxCase{Buttons::YesNo, {QMessageBox::Yes, QMessageBox::No}, QMessageBox::No, Answer::No},
        BoxCase{Buttons::YesNoCancel,
                {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
                QMessageBox::Yes,
                Answer::Yes},
        BoxCase{Buttons::AbortRetryIgnore,
                {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
                QMessageBox::Ignore,
                Answer::Ignore}));

}  // namespace
