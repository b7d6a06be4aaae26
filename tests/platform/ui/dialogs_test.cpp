#include "platform/ui/dialogs.h"
#include "platform/ui/qt_seams.h"
#include "tests/support/write_lock_probe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>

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

// The real file dialogs listing the folder of a database another connection of this process
// holds, kept under a name that says nothing of its kind: no dialog may read the file, since
// closing the descriptor it read through would drop every lock the process holds on it.
struct BrowseCase {
    const char* name;
    std::function<QString(QtDialogs&, const QString& folder)> browse;
};

class QtFileDialog : public ::testing::TestWithParam<BrowseCase> {};

TEST_P(QtFileDialog, ListingAFolderLeavesTheLocksOnItsFilesAlone) {
    QTemporaryDir dir;
    const QString held = dir.filePath(QStringLiteral("inventory"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(held).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; CREATE TABLE t(a); BEGIN EXCLUSIVE; COMMIT;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    ASSERT_EQ(test::AnotherProgramFinds(held).toStdString(), "held");

    bool listed = false;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The folder is read by a thread of the dialog's: give it time to list and describe
        // every file, then cancel.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 1500)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        listed = dialog->directory().absolutePath() == QDir(dir.path()).absolutePath();
        dialog->reject();
    });
    QTimer::singleShot(10000, &guard, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->done(0);
    });
    QtDialogs dialogs;
    EXPECT_EQ(GetParam().browse(dialogs, dir.path()), QString());
    EXPECT_TRUE(listed);
    EXPECT_EQ(test::AnotherProgramFinds(held).toStdString(), "held");
    sqlite3_close(db);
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
